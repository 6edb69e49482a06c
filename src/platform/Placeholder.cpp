namespace cw { int PlatformPlaceholder() { return 0; } }
