// Compiles the precompiled headers the libraries and tests share.
