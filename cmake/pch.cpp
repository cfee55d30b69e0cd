// The target that owns the precompiled header of cmake/pch.h.
