# Sources of the game folder "menus", relative to the project root.
