package com.tarn.ad.common;

import com.tarn.desktop.DesktopServices;

/**
 * The desktop's advert class. There is no advert network: no advert is ever ready and showing
 * one does nothing. Web pages and mail open in the desktop's own programs; the rating opens
 * the game's store listing and then reports the rating finished.
 */
public class JniAdAbout {
  /** The store listing the rating opens (the system property "lumarids.storeListing"). */
  public static final String STORE_LISTING =
      System.getProperty("lumarids.storeListing", "https://lumarids.example/games");

  private static final JniAdAbout instance = new JniAdAbout();

  public static JniAdAbout getIntance() {
    return instance;
  }

  public boolean getHasAD(int type) {
    return false;
  }

  public void showAD(int type) {}

  public void hideAD(int type) {}

  public void setViewInfo(int type, int x, int y, int width, int height) {}

  public void openUrlWithWebView(String address) {
    DesktopServices.browse(address, null);
  }

  public void sendMail(String address, String subject, String body) {
    DesktopServices.mail(address, subject, body);
  }

  public void showRateGame() {
    DesktopServices.browse(STORE_LISTING, this::nativeRateGameResult);
  }

  private native void nativePlayRewardResult(int result);

  private native void nativeRateGameResult();
}
