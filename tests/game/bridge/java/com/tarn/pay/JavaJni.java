package com.tarn.pay;

import com.tarn.testhost.HostRecord;

/** The test host's information record. */
public class JavaJni {
  private static final JavaJni instance = new JavaJni();

  public static JavaJni getIntance() {
    return HostRecord.singletonsMissing() ? null : instance;
  }

  public String getCommonInfo() {
    HostRecord.add("getCommonInfo");
    return HostRecord.commonInfo();
  }
}
