package com.tarn.common;

/** The way out of the game. */
public class JniAbout {
  private static final JniAbout instance = new JniAbout();

  public static JniAbout getIntance() {
    return instance;
  }

  /**
   * The player has answered Yes to the game's "Leave the game?" card (game thread). The
   * desktop has nothing of its own to close: the window is the game's, which ends its frames
   * once this returns.
   */
  public void gameExit() {}
}
