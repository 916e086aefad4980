// The Java VM keeps memory it never frees (it is never destroyed in these programs). Under
// the leak checker, leaks allocated by the VM's own allocator and zip reader are expected;
// anything allocated by game code still counts. Visible, so the sanitizer's runtime finds it.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:os::malloc\n"
         "leak:os::strdup\n"
         "leak:Java_java_util_zip_Inflater_init\n";
}
