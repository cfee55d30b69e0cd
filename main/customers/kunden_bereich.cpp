// Placeholder so that the area's library has a source until its first files land.
