package com.tarn.common;

import com.tarn.testhost.HostRecord;

/** The test host's exit handler. */
public class JniAbout {
  private static final JniAbout instance = new JniAbout();

  public static JniAbout getIntance() {
    return HostRecord.singletonsMissing() ? null : instance;
  }

  public void gameExit() {
    HostRecord.add("gameExit");
    HostRecord.maybeThrow();
  }
}
