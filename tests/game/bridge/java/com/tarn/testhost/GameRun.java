package com.tarn.testhost;

import com.tarn.common.JniGame;

/** Runs the game from Java, as a host does, on a thread of its own named "game". */
public final class GameRun {
  /** What run() answers when the game did not end within its time. */
  public static final int TIMED_OUT = -1000;

  private GameRun() {}

  /** The game's exit code, or TIMED_OUT when it still runs after {@code seconds}. */
  public static int run(String[] args, int seconds) throws InterruptedException {
    final int[] code = {TIMED_OUT};
    Thread game = new Thread(() -> code[0] = JniGame.nativeRunGame(args), "game");
    game.setDaemon(true);
    game.start();
    game.join(seconds * 1000L);
    return game.isAlive() ? TIMED_OUT : code[0];
  }
}
