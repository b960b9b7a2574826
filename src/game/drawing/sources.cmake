# Sources of the game folder "drawing", relative to the project root.
