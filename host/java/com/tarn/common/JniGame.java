package com.tarn.common;

/** The game: its native library, loaded with this class, and the entry that runs it. */
public final class JniGame {
  static {
    System.loadLibrary("lumarids");
  }

  private JniGame() {}

  /**
   * Runs the game on the calling thread, which becomes the game's main thread: the game opens
   * its window, runs its frames and makes every call into the host classes from this thread,
   * and returns when the game ends. {@code args} are the desktop game's options ({@code
   * --help} lists them). Answers 0 after a normal end (the window closed, or the player left
   * through {@link JniAbout#gameExit}), 1 when the game could not start or is already running,
   * and 2 for options it does not understand.
   */
  public static native int nativeRunGame(String[] args);
}
