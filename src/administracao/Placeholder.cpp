// The back office forms arrive with their issues.
