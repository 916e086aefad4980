# The JNI host bridge and its tests need a JDK (headers, the VM library and javac). Without
# one they are left out and the rest of the game builds as before.
if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  # Debian's javac is a link into the JDK: its real location gives the JDK's home.
  find_program(LUM_JAVAC_PROGRAM javac)
  if(LUM_JAVAC_PROGRAM)
    file(REAL_PATH "${LUM_JAVAC_PROGRAM}" _lum_javac)
    cmake_path(GET _lum_javac PARENT_PATH _lum_java_bin)
    cmake_path(GET _lum_java_bin PARENT_PATH JAVA_HOME)
  endif()
endif()

find_package(JNI COMPONENTS JVM)
find_package(Java COMPONENTS Development)
if(JNI_FOUND AND Java_Development_FOUND)
  set(LUM_HAVE_JNI ON)
  include(UseJava)
  message(STATUS "JNI host bridge: built (JDK ${JAVA_HOME})")
else()
  set(LUM_HAVE_JNI OFF)
  message(STATUS "JNI host bridge: left out (no JDK found)")
endif()
