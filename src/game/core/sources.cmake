# Sources of the game folder "core", relative to the project root.
