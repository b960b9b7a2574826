# Sources of the game folder "audio", relative to the project root.
