package com.tarn.testhost;

import com.tarn.ad.common.JniAdAbout;
import java.util.concurrent.CountDownLatch;

/** Host threads that report results to the game, as a phone's advert and rating SDKs do. */
public final class HostThreads {
  /** In a sequence of results, this value stands for "the rating dialog closed". */
  public static final int RATED = Integer.MIN_VALUE;

  private static Thread[] burst = new Thread[0];

  private HostThreads() {}

  private static void report(int result) {
    if (result == RATED) {
      JniAdAbout.reportRated();
    } else {
      JniAdAbout.reportReward(result);
    }
  }

  /**
   * Sends `results` in order, each from the next of `threads` threads in turn; a thread sends
   * only once the previous report has returned, so the game receives them in this order.
   */
  public static void sendInTurns(int threads, int[] results) throws InterruptedException {
    final Object lock = new Object();
    final int[] turn = {0};
    Thread[] workers = new Thread[threads];
    for (int t = 0; t < threads; ++t) {
      final int me = t;
      workers[t] =
          new Thread(
              () -> {
                while (true) {
                  int mine;
                  synchronized (lock) {
                    while (turn[0] < results.length && turn[0] % threads != me) {
                      try {
                        lock.wait();
                      } catch (InterruptedException e) {
                        return;
                      }
                    }
                    if (turn[0] >= results.length) return;
                    mine = turn[0];
                  }
                  report(results[mine]);
                  synchronized (lock) {
                    turn[0] = mine + 1;
                    lock.notifyAll();
                  }
                }
              },
              "host-turn-" + t);
      workers[t].start();
    }
    for (Thread w : workers) w.join();
  }

  /**
   * Starts `threads` threads released together; thread t sends `perThread` reports: video
   * results 1 (watched) and t + 2 (failed) and rating results, in a fixed pattern.
   */
  public static void startBurst(int threads, int perThread) {
    final CountDownLatch gate = new CountDownLatch(1);
    burst = new Thread[threads];
    for (int t = 0; t < threads; ++t) {
      final int me = t;
      burst[t] =
          new Thread(
              () -> {
                try {
                  gate.await();
                } catch (InterruptedException e) {
                  return;
                }
                for (int i = 0; i < perThread; ++i) report(burstResult(me, i));
              },
              "host-burst-" + t);
      burst[t].start();
    }
    gate.countDown();
  }

  /** The report thread t sends as its i-th. */
  public static int burstResult(int t, int i) {
    switch (i % 3) {
      case 0:
        return 1;
      case 1:
        return t + 2;
      default:
        return RATED;
    }
  }

  /**
   * The host "plays" the next rewarded video the game asks for as a burst of reports, and
   * returns to the game once every report is in its queue: the game then has a known number
   * of frames to pay them, however slowly a loaded machine runs the host's threads.
   */
  public static void burstOnVideo(int threads, int perThread) {
    HostRecord.setOnVideo(
        () -> {
          startBurst(threads, perThread);
          try {
            joinBurst();
          } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
          }
        });
  }

  public static void joinBurst() throws InterruptedException {
    for (Thread b : burst) b.join();
  }
}
