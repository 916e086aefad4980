package com.tarn.desktop;

import java.awt.Desktop;
import java.awt.GraphicsEnvironment;
import java.io.IOException;
import java.net.URI;
import java.net.URISyntaxException;
import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;
import java.util.List;
import java.util.Locale;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * Web pages and mail in the desktop's own programs: through java.awt.Desktop when the Java
 * runtime has it, otherwise through xdg-open (given the address as one argument, never through
 * a shell). Each runs on a worker thread, so the game's frames never wait for a browser.
 */
public final class DesktopServices {
  private static final ExecutorService worker =
      Executors.newSingleThreadExecutor(
          task -> {
            Thread t = new Thread(task, "desktop-services");
            t.setDaemon(true);
            return t;
          });

  private DesktopServices() {}

  /** Opens a web address; anything but http and https is refused. Then runs {@code after}. */
  public static void browse(String address, Runnable after) {
    URI uri = parse(address);
    boolean web =
        uri != null
            && uri.getHost() != null
            && ("http".equalsIgnoreCase(uri.getScheme())
                || "https".equalsIgnoreCase(uri.getScheme()));
    if (!web) {
      System.err.println("lumarids: refusing to open a non-web address: " + address);
    }
    worker.execute(
        () -> {
          if (web) open(uri, Desktop.Action.BROWSE);
          if (after != null) after.run();
        });
  }

  /** Opens the mail composer with the address, subject and body filled in. */
  public static void mail(String address, String subject, String body) {
    URI uri = parse(mailto(address, subject, body));
    if (uri == null) return;
    worker.execute(() -> open(uri, Desktop.Action.MAIL));
  }

  /** A "mailto:" address with every part percent-encoded. */
  public static String mailto(String address, String subject, String body) {
    return "mailto:" + encode(address).replace("%40", "@") + "?subject=" + encode(subject) + "&body=" + encode(body);
  }

  /** Lets a page that is opening finish, for at most a second. */
  public static void shutdown() {
    worker.shutdown();
    try {
      worker.awaitTermination(1, TimeUnit.SECONDS);
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }

  private static String encode(String text) {
    // URLEncoder writes form encoding; a mail address wants %20 for a space.
    return URLEncoder.encode(text, StandardCharsets.UTF_8).replace("+", "%20");
  }

  private static URI parse(String address) {
    try {
      return new URI(address);
    } catch (URISyntaxException e) {
      System.err.println("lumarids: not an address: " + address);
      return null;
    }
  }

  private static void open(URI uri, Desktop.Action action) {
    try {
      if (!GraphicsEnvironment.isHeadless()
          && Desktop.isDesktopSupported()
          && Desktop.getDesktop().isSupported(action)) {
        if (action == Desktop.Action.MAIL) {
          Desktop.getDesktop().mail(uri);
        } else {
          Desktop.getDesktop().browse(uri);
        }
        return;
      }
      new ProcessBuilder(List.of("xdg-open", uri.toString())).inheritIO().start();
    } catch (IOException | UnsupportedOperationException | SecurityException e) {
      System.err.println(
          String.format(
              Locale.ROOT, "lumarids: cannot open %s: %s", uri.getScheme(), e.getMessage()));
    }
  }
}
