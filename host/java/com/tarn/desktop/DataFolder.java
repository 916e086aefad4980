package com.tarn.desktop;

import java.io.File;

/** The game's data folder, chosen as the game chooses it. */
public final class DataFolder {
  private DataFolder() {}

  /**
   * In order: the game's "--data-dir" option, the LUM_DATA_DIR environment variable,
   * $XDG_DATA_HOME/lumarids (an absolute XDG_DATA_HOME only), ~/.local/share/lumarids.
   */
  public static File of(String[] args) {
    for (int i = 0; i < args.length; ++i) {
      if (args[i].equals("--data-dir") && i + 1 < args.length) return new File(args[i + 1]);
      if (args[i].startsWith("--data-dir=")) {
        return new File(args[i].substring("--data-dir=".length()));
      }
    }
    String dir = System.getenv("LUM_DATA_DIR");
    if (dir != null && !dir.isEmpty()) return new File(dir);
    String xdg = System.getenv("XDG_DATA_HOME");
    if (xdg != null && xdg.startsWith("/")) return new File(xdg, "lumarids");
    return new File(System.getProperty("user.home"), ".local/share/lumarids");
  }
}
