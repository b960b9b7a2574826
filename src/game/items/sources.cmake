# Sources of the game folder "items", relative to the project root.
