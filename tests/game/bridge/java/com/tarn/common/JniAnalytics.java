package com.tarn.common;

import com.tarn.testhost.HostRecord;

/** The test host's analytics class. */
public class JniAnalytics {
  private static final JniAnalytics instance = new JniAnalytics();

  public static JniAnalytics getIntance() {
    return HostRecord.singletonsMissing() ? null : instance;
  }

  public void startLevel(String level) {
    HostRecord.add("startLevel " + level);
  }

  public void finishLevel(String level) {
    HostRecord.add("finishLevel " + level);
  }

  public void failLevel(String level) {
    HostRecord.add("failLevel " + level);
  }

  public void setPlayerLevel(int level) {
    HostRecord.add("setPlayerLevel " + level);
  }
}
