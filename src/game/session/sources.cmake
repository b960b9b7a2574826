# Sources of the game folder "session", relative to the project root.
