// Under AddressSanitizer, the GL driver (Mesa's llvmpipe) keeps allocations that it frees only
// when the process ends, which the leak checker would report from every drawing test. The
// drawing tests leave leak checking to the other test programs.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
