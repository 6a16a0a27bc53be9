// A small library for the loading tests: one export under an upper-case
// name, as the generator libraries export theirs.
extern "C" __attribute__((visibility("default"))) int PROBE_ENTRY() { return 42; }
