package com.tarn.ad.common;

/** A host advert class from another build: it has its singleton and none of the methods. */
public class JniAdAbout {
  private static final JniAdAbout instance = new JniAdAbout();

  public static JniAdAbout getIntance() {
    return instance;
  }

  public static int liveness() {
    return 42;
  }
}
