// Linked into every window test program (vastrel_test's WINDOW): the
// libraries that SDL and Mesa load as they go (the X libraries, the OpenGL
// driver) stay loaded until the process ends. Unloaded, the memory they
// still held would show in the leak report with frames of no known
// library; loaded, the report names them and lsan_window.supp can cover
// exactly those libraries.
extern "C" int dlclose(void*) { return 0; }
