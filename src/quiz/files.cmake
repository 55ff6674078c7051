# Film quiz files.
