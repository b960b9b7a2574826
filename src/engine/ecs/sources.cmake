# Sources of the engine module "ecs", relative to the project root.
