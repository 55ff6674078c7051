list(APPEND QUILLET_SOURCES
    cli/Cli.cpp cli/Cli.h
    cli/HelpCommand.cpp cli/HelpCommand.h
    cli/LibraryCommand.cpp cli/LibraryCommand.h
    cli/SaveCommand.cpp cli/SaveCommand.h
)
