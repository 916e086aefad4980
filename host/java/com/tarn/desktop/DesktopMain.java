package com.tarn.desktop;

import com.tarn.common.JniAnalytics;
import com.tarn.common.JniGame;
import java.io.File;

/**
 * The Java desktop host: loads the game's native library, points the analytics at the game's
 * data folder and runs the game in its window until it ends. The options are the desktop
 * game's ({@code --help} lists them); the exit code is the game's.
 */
public final class DesktopMain {
  private DesktopMain() {}

  /** The analytics go to the data folder the game will use with these options. */
  public static void useDataFolderOf(String[] args) {
    File folder = DataFolder.of(args);
    JniAnalytics.getIntance().setFile(new File(folder, JniAnalytics.FILE_NAME));
  }

  public static void main(String[] args) {
    useDataFolderOf(args);
    int code = JniGame.nativeRunGame(args);
    DesktopServices.shutdown();
    System.exit(code);
  }
}
