// A platform half may test for its platform.
#if defined(_WIN32)
int wmain() { return 0; }
#endif
