# Sources of the application, relative to the project root.
