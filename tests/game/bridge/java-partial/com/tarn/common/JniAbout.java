package com.tarn.common;

/** A host exit handler whose singleton is missing. */
public class JniAbout {
  public static JniAbout getIntance() {
    return null;
  }

  public void gameExit() {
    throw new IllegalStateException("never reached: there is no singleton");
  }
}
