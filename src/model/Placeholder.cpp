namespace cw { int ModelPlaceholder() { return 0; } }
