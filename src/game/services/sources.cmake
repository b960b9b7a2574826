# Sources of the game folder "services", relative to the project root.
