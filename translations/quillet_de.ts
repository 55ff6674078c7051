<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AIDescriptionGeneratorScreen</name>
    <message>
        <source>Description AI</source>
        <translation>Beschreibungs-KI</translation>
    </message>
    <message>
        <source>🧠 Smart Description</source>
        <translation>🧠 Smarte Beschreibung</translation>
    </message>
    <message>
        <source>Enter video title</source>
        <translation>Videotitel eingeben</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Erzeugen</translation>
    </message>
</context>
<context>
    <name>AIPlotWriterView</name>
    <message>
        <source>🤖 AI Plot Writer</source>
        <translation>🤖 KI-Handlungsautor</translation>
    </message>
    <message>
        <source>Enter genre or theme (e.g. sci-fi, romance)</source>
        <translation>Genre oder Thema eingeben (z. B. Science-Fiction, Romanze)</translation>
    </message>
    <message>
        <source>Generate Plot</source>
        <translation>Handlung erzeugen</translation>
    </message>
    <message>
        <source>Generating...</source>
        <translation>Wird erzeugt …</translation>
    </message>
</context>
<context>
    <name>AlertDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>BackButton</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>ConMainView</name>
    <message>
        <source>Main Menu</source>
        <translation>Hauptmenü</translation>
    </message>
    <message>
        <source>Unleash powerful AI tools to write unique film plots, get inspired, and explore movie content in a smarter way. All in one creative hub.</source>
        <translation>Nutze starke KI-Werkzeuge, um einzigartige Filmhandlungen zu schreiben, dich inspirieren zu lassen und Filminhalte klüger zu erkunden. Alles an einem kreativen Ort.</translation>
    </message>
    <message>
        <source>Saver</source>
        <translation>Videos speichern</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Film Quiz</source>
        <translation>Filmquiz</translation>
    </message>
    <message>
        <source>AI Plot Writer</source>
        <translation>KI-Handlungsautor</translation>
    </message>
    <message>
        <source>About App</source>
        <translation>Über die App</translation>
    </message>
</context>
<context>
    <name>DocumentSaver</name>
    <message>
        <source>Save Video</source>
        <translation>Video speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Enclosing folder</source>
        <translation>Übergeordneter Ordner</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>No folders here</source>
        <translation>Hier gibt es keine Ordner</translation>
    </message>
    <message>
        <source>A file with this name is already there: the video will be saved as “%1”.</source>
        <translation>Eine Datei mit diesem Namen gibt es hier schon: Das Video wird als „%1“ gesichert.</translation>
    </message>
    <message>
        <source>Saving the video</source>
        <translation>Das Video wird gesichert</translation>
    </message>
</context>
<context>
    <name>DownloadNotifier</name>
    <message>
        <source>Video ready to save</source>
        <translation>Video bereit zum Speichern</translation>
    </message>
    <message>
        <source>Download failed</source>
        <translation>Download fehlgeschlagen</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
</context>
<context>
    <name>DownloadProgress</name>
    <message>
        <source>Downloading...</source>
        <translation>Wird heruntergeladen …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>FilmQuizView</name>
    <message>
        <source>🎬 Film Quiz</source>
        <translation>🎬 Filmquiz</translation>
    </message>
    <message>
        <source>Question %1/%2</source>
        <translation>Frage %1/%2</translation>
    </message>
    <message>
        <source>✅ Correct!</source>
        <translation>✅ Richtig!</translation>
    </message>
    <message>
        <source>❌ Wrong</source>
        <translation>❌ Falsch</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>🎉 Quiz Completed</source>
        <translation>🎉 Quiz beendet</translation>
    </message>
</context>
<context>
    <name>HomeContentView</name>
    <message>
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Enter a public video URL to explore its content using smart AI tools. It will save url to library and AI helpers will be built on your library</source>
        <translation>Gib die URL eines öffentlichen Videos ein, um seinen Inhalt mit smarten KI-Werkzeugen zu erkunden. Die URL wird in der Bibliothek gespeichert, und die KI-Helfer bauen auf deiner Bibliothek auf</translation>
    </message>
    <message>
        <source>Enter YouTube, Instagram or TikTok link to save any video to your device</source>
        <translation>Gib einen YouTube-, Instagram- oder TikTok-Link ein, um das Video auf deinem Gerät zu speichern</translation>
    </message>
    <message>
        <source>This tool is intended for analyzing publicly accessible content only. Please ensure your actions comply with the source platform&apos;s policies. You can also make AI summary of this video with tools below.</source>
        <translation>Dieses Werkzeug ist nur für öffentlich zugängliche Inhalte gedacht. Bitte achte darauf, dass dein Vorgehen den Regeln der Quellplattform entspricht. Mit den Werkzeugen unten kannst du auch eine KI-Zusammenfassung dieses Videos erstellen.</translation>
    </message>
    <message>
        <source>Enter Url or Search Videos</source>
        <translation>URL eingeben oder Videos suchen</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Absenden</translation>
    </message>
    <message>
        <source>What to Watch Today</source>
        <translation>Was heute schauen</translation>
    </message>
    <message>
        <source>Smart Description</source>
        <translation>Smarte Beschreibung</translation>
    </message>
    <message>
        <source>URL is invalid</source>
        <translation>URL ist ungültig</translation>
    </message>
    <message>
        <source>Save Video</source>
        <translation>Video speichern</translation>
    </message>
    <message>
        <source>Link not kept</source>
        <translation>Link nicht behalten</translation>
    </message>
    <message>
        <source>Your library cannot be read, so this link is not kept in it. The library says why.</source>
        <translation>Deine Bibliothek kann nicht gelesen werden, daher wird dieser Link nicht darin behalten. Die Bibliothek nennt den Grund.</translation>
    </message>
</context>
<context>
    <name>LibraryCard</name>
    <message>
        <source>Submitted:</source>
        <translation>Gesendet:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>LibraryHeader</name>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>No videos yet</source>
        <translation>Noch keine Videos</translation>
    </message>
    <message>
        <source>Links you submit will appear here.</source>
        <translation>Links, die du absendest, erscheinen hier.</translation>
    </message>
</context>
<context>
    <name>LibraryModel</name>
    <message>
        <source>%1 at %2</source>
        <extracomment>How a library card says when a link was submitted: %1 is the date, %2 the time of day.</extracomment>
        <translation>%1 um %2</translation>
    </message>
</context>
<context>
    <name>LibraryProblem</name>
    <message>
        <source>Your library cannot be read</source>
        <translation>Deine Bibliothek kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Start a new library</source>
        <translation>Neue Bibliothek beginnen</translation>
    </message>
    <message>
        <source>The unreadable file is kept beside the new one, renamed.</source>
        <translation>Die unlesbare Datei bleibt umbenannt neben der neuen erhalten.</translation>
    </message>
</context>
<context>
    <name>LibraryView</name>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
</context>
<context>
    <name>LinkStore</name>
    <message>
        <source>the library was made by a newer version of Quillet</source>
        <translation>die Bibliothek stammt von einer neueren Version von Quillet</translation>
    </message>
    <message>
        <source>the file is not a Quillet library</source>
        <translation>die Datei ist keine Quillet-Bibliothek</translation>
    </message>
    <message>
        <source>the library was made by a newer version of Quillet, which this one cannot add to</source>
        <translation>die Bibliothek stammt von einer neueren Version von Quillet, der diese Version nichts hinzufügen kann</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Quillet</source>
        <translation>Quillet</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>PlotFailure</name>
    <message>
        <source>This app has no key for the AI service.</source>
        <translation>Diese App hat keinen Schlüssel für den KI-Dienst.</translation>
    </message>
    <message>
        <source>The AI service refused the app&apos;s key.</source>
        <translation>Der KI-Dienst hat den Schlüssel der App abgelehnt.</translation>
    </message>
    <message>
        <source>There is no connection to the AI service, or it stopped answering.</source>
        <translation>Es besteht keine Verbindung zum KI-Dienst, oder er antwortet nicht mehr.</translation>
    </message>
    <message>
        <source>The AI service reported an error: “%1”</source>
        <translation>Der KI-Dienst meldet einen Fehler: „%1“</translation>
    </message>
    <message>
        <source>The AI service sent an answer the app does not understand.</source>
        <translation>Der KI-Dienst hat eine Antwort geschickt, die die App nicht versteht.</translation>
    </message>
</context>
<context>
    <name>PrerollUniversalView</name>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>PrerollView</name>
    <message>
        <source>Main screen</source>
        <translation>Hauptbildschirm</translation>
    </message>
    <message>
        <source>Main Menu</source>
        <translation>Hauptmenü</translation>
    </message>
</context>
<context>
    <name>QuizFinishView</name>
    <message>
        <source>🎉 Quiz Completed</source>
        <translation>🎉 Quiz beendet</translation>
    </message>
    <message>
        <source>You scored %1 out of %2</source>
        <translation>Du hast %1 von %2 Punkten</translation>
    </message>
    <message>
        <source>Restart Quiz</source>
        <translation>Quiz neu starten</translation>
    </message>
    <message>
        <source>Back to Menu</source>
        <translation>Zurück zum Menü</translation>
    </message>
</context>
<context>
    <name>SaveFailure</name>
    <message>
        <source>This is not a link to a video.</source>
        <translation>Das ist kein Link zu einem Video.</translation>
    </message>
    <message>
        <source>The download service did not give a video for this link.</source>
        <translation>Der Download-Dienst hat für diesen Link kein Video geliefert.</translation>
    </message>
    <message>
        <source>The video host refused the download or sent something that is not a video.</source>
        <translation>Der Videoanbieter hat den Download verweigert oder etwas gesendet, das kein Video ist.</translation>
    </message>
    <message>
        <source>There is no connection, or the host stopped answering.</source>
        <translation>Es besteht keine Verbindung, oder der Anbieter antwortet nicht mehr.</translation>
    </message>
    <message>
        <source>There is not enough space to save the video.</source>
        <translation>Es ist nicht genug Platz, um das Video zu speichern.</translation>
    </message>
    <message>
        <source>The video file could not be written.</source>
        <translation>Die Videodatei konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The download service did not answer within %1.</source>
        <translation>Der Download-Dienst hat nicht innerhalb von %1 geantwortet.</translation>
    </message>
    <message>
        <source>The video host sent less than %1 per second for %2.</source>
        <translation>Der Videoanbieter hat %2 lang weniger als %1 pro Sekunde gesendet.</translation>
    </message>
</context>
<context>
    <name>SaveProgress</name>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>%1 of %2 MB</source>
        <translation>%1 von %2 MB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 MB/s</source>
        <translation>%1 MB/s</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>noch %1</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Contact us</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>How to use</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>Share the app</source>
        <translation>App teilen</translation>
    </message>
</context>
<context>
    <name>ShareSheet</name>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Copy link</source>
        <translation>Link kopieren</translation>
    </message>
</context>
<context>
    <name>Sheet</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>SplashyView</name>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
</context>
<context>
    <name>VideoSuggestionScreen</name>
    <message>
        <source>What to Watch</source>
        <translation>Was schauen</translation>
    </message>
    <message>
        <source>🎯 Today&apos;s Suggestion</source>
        <translation>🎯 Vorschlag für heute</translation>
    </message>
    <message>
        <source>Randomize</source>
        <translation>Zufällig</translation>
    </message>
</context>
</TS>
