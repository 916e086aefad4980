package com.tarn.pay;

import com.tarn.desktop.JsonText;
import java.util.Locale;

/** The host information the game reads at start-up. */
public class JavaJni {
  private static final JavaJni instance = new JavaJni();

  public static JavaJni getIntance() {
    return instance;
  }

  /** A JSON object: the same record the desktop game's own host gives. */
  public String getCommonInfo() {
    return "{\"IsDebug\":0,\"SystemLanaguage\":"
        + JsonText.quote(Locale.getDefault().getLanguage())
        + ",\"UserName\":\"\",\"userid\":\"desktop\"}";
  }
}
