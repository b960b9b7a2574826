# Sources of the shared library, relative to the project root.
