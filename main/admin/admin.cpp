// Database administration windows.
