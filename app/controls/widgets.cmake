# target_sources(controls PRIVATE ...)
