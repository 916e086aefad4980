package com.tarn.testhost;

import java.util.ArrayList;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Set;

/** What the game asked the test host, in order, and how the host behaves. */
public final class HostRecord {
  private static final List<String> calls = new ArrayList<>();
  private static final Set<String> threads = new LinkedHashSet<>();
  private static volatile Runnable onVideo = null;
  private static volatile boolean singletonsMissing = false;
  private static volatile boolean throwing = false;
  private static volatile String commonInfo = "";
  private static volatile int readyTypes = 0;

  private HostRecord() {}

  public static synchronized void add(String call) {
    calls.add(call);
    threads.add(Thread.currentThread().getName());
  }

  /** The names of the threads the game called the host from, in order of first call. */
  public static synchronized String threads() {
    return String.join(",", threads);
  }

  /** Runs once, when the game next asks for a rewarded video. */
  public static void setOnVideo(Runnable action) {
    onVideo = action;
  }

  public static void shown(int type) {
    Runnable action = onVideo;
    if (type == 5 && action != null) {
      onVideo = null;
      action.run();
    }
  }

  /** Every call recorded since the last take, one a line. */
  public static synchronized String take() {
    String all = String.join("\n", calls);
    calls.clear();
    return all;
  }

  /** The host classes answer null for their singleton. */
  public static void setSingletonsMissing(boolean missing) {
    singletonsMissing = missing;
  }

  public static boolean singletonsMissing() {
    return singletonsMissing;
  }

  /** Every recorded call throws after recording. */
  public static void setThrowing(boolean on) {
    throwing = on;
  }

  public static void maybeThrow() {
    if (throwing) throw new IllegalStateException("test host failure");
  }

  public static void setCommonInfo(String info) {
    commonInfo = info;
  }

  public static String commonInfo() {
    return commonInfo;
  }

  /** Advert types that are ready, one bit per type value. */
  public static void setReadyTypes(int mask) {
    readyTypes = mask;
  }

  public static boolean isReady(int type) {
    return type >= 0 && type < 32 && (readyTypes & (1 << type)) != 0;
  }
}
