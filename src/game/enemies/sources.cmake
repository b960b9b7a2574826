# Sources of the game folder "enemies", relative to the project root.
