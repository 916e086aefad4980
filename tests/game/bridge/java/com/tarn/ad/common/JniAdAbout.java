package com.tarn.ad.common;

import com.tarn.testhost.HostRecord;

/** The test host's advert class: records every request and reports results natively. */
public class JniAdAbout {
  private static final JniAdAbout instance = new JniAdAbout();

  public static JniAdAbout getIntance() {
    return HostRecord.singletonsMissing() ? null : instance;
  }

  public boolean getHasAD(int type) {
    HostRecord.add("getHasAD " + type);
    HostRecord.maybeThrow();
    return HostRecord.isReady(type);
  }

  public void showAD(int type) {
    HostRecord.add("showAD " + type);
    HostRecord.shown(type);
    HostRecord.maybeThrow();
  }

  public void hideAD(int type) {
    HostRecord.add("hideAD " + type);
    HostRecord.maybeThrow();
  }

  public void setViewInfo(int type, int x, int y, int width, int height) {
    HostRecord.add("setViewInfo " + type + " " + x + " " + y + " " + width + " " + height);
    HostRecord.maybeThrow();
  }

  public void openUrlWithWebView(String address) {
    HostRecord.add("openUrlWithWebView " + address);
    HostRecord.maybeThrow();
  }

  public void sendMail(String address, String subject, String body) {
    HostRecord.add("sendMail " + address + "|" + subject + "|" + body);
    HostRecord.maybeThrow();
  }

  public void showRateGame() {
    HostRecord.add("showRateGame");
    HostRecord.maybeThrow();
  }

  private native void nativePlayRewardResult(int result);

  private native void nativeRateGameResult();

  /** What the host does when a rewarded video ends. */
  public static void reportReward(int result) {
    instance.nativePlayRewardResult(result);
  }

  /** What the host does when the rating dialog closes. */
  public static void reportRated() {
    instance.nativeRateGameResult();
  }
}
