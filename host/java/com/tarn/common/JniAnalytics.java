package com.tarn.common;

import com.tarn.desktop.JsonText;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

/**
 * The desktop's analytics service: each report is one JSON object a line, with the time in
 * milliseconds since the epoch under "time", appended to "analytics-events.jsonl" in the
 * game's data folder, as the desktop game's own host writes them.
 */
public class JniAnalytics {
  public static final String FILE_NAME = "analytics-events.jsonl";
  private static final JniAnalytics instance = new JniAnalytics();
  private volatile File file;

  public static JniAnalytics getIntance() {
    return instance;
  }

  /** Where the reports go; null drops them. */
  public void setFile(File file) {
    this.file = file;
  }

  public void startLevel(String level) {
    append("startLevel", JsonText.quote(level));
  }

  public void finishLevel(String level) {
    append("finishLevel", JsonText.quote(level));
  }

  public void failLevel(String level) {
    append("failLevel", JsonText.quote(level));
  }

  public void setPlayerLevel(int level) {
    append("useLevel", Integer.toString(level));
  }

  private synchronized void append(String event, String levelJson) {
    File target = file;
    if (target == null) return;
    String line =
        "{\"event\":"
            + JsonText.quote(event)
            + ",\"level\":"
            + levelJson
            + ",\"time\":"
            + System.currentTimeMillis()
            + "}\n";
    File folder = target.getParentFile();
    if (folder != null) folder.mkdirs();
    try (OutputStream out = new FileOutputStream(target, true)) {
      out.write(line.getBytes(StandardCharsets.UTF_8));
    } catch (IOException e) {
      System.err.println("lumarids: cannot write " + target + ": " + e.getMessage());
    }
  }
}
