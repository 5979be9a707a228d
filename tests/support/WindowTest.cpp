// Linked into each window test program (not into the shared test library):
// what the GL driver and SDL need to leave behind at exit.

// The GL driver and SDL load libraries of their own and unload them at exit;
// kept loaded, the leak checker can still see what their globals hold.
extern "C" int dlclose(void*) { return 0; }

// What a system library keeps for the life of the process is not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
