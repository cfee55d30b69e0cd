// The download class comes with the separate-programs work.
