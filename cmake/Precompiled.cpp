// Builds the shared precompiled header (cmake/Precompiled.h); no code of its own.
