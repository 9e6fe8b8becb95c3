/* Preloaded into the Velquin processes of the tests under LeakSanitizer: modules stay loaded
 * until the process exits, so that what a plugin keeps for the life of the process is still
 * reachable (or named in a leak report, and suppressible) when the leaks are looked for. Once a
 * plugin is unloaded, its allocations show as leaks from an "unknown module" that no
 * suppression can name. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
