// Keeps the Windows control library non-empty while it is being written.
