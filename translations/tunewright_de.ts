<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutBox</name>
    <message>
        <source>Version %1
Developed by the Tunewright developers</source>
        <translation>Version %1
Entwickelt von den Tunewright-Entwicklern</translation>
    </message>
</context>
<context>
    <name>AddUrlDialog</name>
    <message>
        <source>Add URL</source>
        <translation>URL hinzufügen</translation>
    </message>
    <message>
        <source>http://</source>
        <translation>http://</translation>
    </message>
    <message>
        <source>Invalid URL entered. The URL should start with http://, https://, mms://, rtsp://, rtmp:// or the scheme of another stream, or with file://</source>
        <translation>Ungültige URL eingegeben. Die URL muss mit http://, https://, mms://, rtsp://, rtmp:// oder dem Schema eines anderen Streams oder mit file:// beginnen</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
</context>
<context>
    <name>AudioManagerBrowserDialog</name>
    <message>
        <source>HTC Playlist</source>
        <translation>HTC-Wiedergabeliste</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>No Playlist Selected</source>
        <translation>Keine Wiedergabeliste ausgewählt</translation>
    </message>
</context>
<context>
    <name>AudioManagerListCtrl</name>
    <message>
        <source>Playlist</source>
        <translation>Wiedergabeliste</translation>
    </message>
    <message>
        <source>HTC Audio Manager playlists</source>
        <translation>Wiedergabelisten des HTC Audio Manager</translation>
    </message>
</context>
<context>
    <name>AudioManagerSaveDialog</name>
    <message>
        <source>HTC Playlist</source>
        <translation>HTC-Wiedergabeliste</translation>
    </message>
    <message>
        <source>Select a file to overwrite:</source>
        <translation>Zu überschreibende Datei auswählen:</translation>
    </message>
    <message>
        <source>Or enter a new filename:</source>
        <translation>Oder einen neuen Dateinamen eingeben:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>&lt;Enter new filename&gt;</source>
        <translation>&lt;Neuen Dateinamen eingeben&gt;</translation>
    </message>
    <message>
        <source>Please fill in the filename</source>
        <translation>Bitte einen Dateinamen eingeben</translation>
    </message>
    <message>
        <source>Dot symbol is not allowed in the filename</source>
        <translation>Im Dateinamen ist kein Punkt erlaubt</translation>
    </message>
</context>
<context>
    <name>CardFolderDialog</name>
    <message>
        <source>Copy to Storage Card</source>
        <translation>Auf Speicherkarte kopieren</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Copy the playlist and its files to:</source>
        <translation>Wiedergabeliste und ihre Dateien kopieren nach:</translation>
    </message>
</context>
<context>
    <name>CleanupTools</name>
    <message>
        <source>No duplicate files found.</source>
        <translation>Keine doppelten Dateien gefunden.</translation>
    </message>
    <message numerus="yes">
        <source>%n duplicate files found and removed from the playlist.</source>
        <translation>
            <numerusform>%n doppelte Datei gefunden und aus der Wiedergabeliste entfernt.</numerusform>
            <numerusform>%n doppelte Dateien gefunden und aus der Wiedergabeliste entfernt.</numerusform>
        </translation>
    </message>
    <message>
        <source>No missing files found.</source>
        <translation>Keine fehlenden Dateien gefunden.</translation>
    </message>
    <message numerus="yes">
        <source>%n missing files found and removed from the playlist.</source>
        <translation>
            <numerusform>%n fehlende Datei gefunden und aus der Wiedergabeliste entfernt.</numerusform>
            <numerusform>%n fehlende Dateien gefunden und aus der Wiedergabeliste entfernt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries are on a storage card that is not present and were kept.</source>
        <translation>
            <numerusform>%n Eintrag liegt auf einer nicht eingelegten Speicherkarte und wurde behalten.</numerusform>
            <numerusform>%n Einträge liegen auf einer nicht eingelegten Speicherkarte und wurden behalten.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CopyToCard</name>
    <message>
        <source>The storage card does not have enough free space: %1 are needed, %2 are free.</source>
        <translation>Auf der Speicherkarte ist nicht genug Platz frei: %1 werden benötigt, %2 sind frei.</translation>
    </message>
    <message>
        <source>The folder cannot be written.</source>
        <translation>In den Ordner kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The playlist cannot be copied into the folder that holds it.</source>
        <translation>Die Wiedergabeliste kann nicht in den Ordner kopiert werden, in dem sie liegt.</translation>
    </message>
    <message>
        <source>The copy was stopped.</source>
        <translation>Das Kopieren wurde abgebrochen.</translation>
    </message>
    <message>
        <source>%1 could not be copied: %2</source>
        <translation>%1 konnte nicht kopiert werden: %2</translation>
    </message>
    <message>
        <source>The playlist could not be written to the storage card.</source>
        <translation>Die Wiedergabeliste konnte nicht auf die Speicherkarte geschrieben werden.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) copied.</source>
        <translation>
            <numerusform>%n Datei kopiert.</numerusform>
            <numerusform>%n Dateien kopiert.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) already on the card.</source>
        <translation>
            <numerusform>%n Datei bereits auf der Karte.</numerusform>
            <numerusform>%n Dateien bereits auf der Karte.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) missing.</source>
        <translation>
            <numerusform>%n Datei fehlt.</numerusform>
            <numerusform>%n Dateien fehlen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CopyToCardDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Copy to Storage Card</source>
        <translation>Auf Speicherkarte kopieren</translation>
    </message>
    <message>
        <source>Bytes copied</source>
        <translation>Kopierte Bytes</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
</context>
<context>
    <name>DialogControls</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>EditorDialog</name>
    <message>
        <source>Save anyway?</source>
        <translation>Trotzdem speichern?</translation>
    </message>
    <message>
        <source>%1 playlists keep them.</source>
        <translation>Wiedergabelisten vom Typ %1 behalten sie.</translation>
    </message>
    <message>
        <source>No media files found in podcast folder.</source>
        <translation>Im Podcast-Ordner wurden keine Mediendateien gefunden.</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederholen: %1</translation>
    </message>
    <message>
        <source>Do you wish to save the playlist?</source>
        <translation>Möchten Sie die Wiedergabeliste speichern?</translation>
    </message>
    <message>
        <source>The playlist could not be opened.</source>
        <translation>Die Wiedergabeliste konnte nicht geöffnet werden.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries of this playlist could not be shown and will be left out when they are saved.</source>
        <translation>
            <numerusform>%n Eintrag dieser Wiedergabeliste konnte nicht angezeigt werden und wird beim Speichern weggelassen.</numerusform>
            <numerusform>%n Einträge dieser Wiedergabeliste konnten nicht angezeigt werden und werden beim Speichern weggelassen.</numerusform>
        </translation>
    </message>
    <message>
        <source>The playlist could not be saved.</source>
        <translation>Die Wiedergabeliste konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Duplicate is not allowed.</source>
        <translation>Doppelte Einträge sind nicht erlaubt.</translation>
    </message>
    <message>
        <source>This file is not on the device.</source>
        <translation>Diese Datei befindet sich nicht auf dem Gerät.</translation>
    </message>
    <message numerus="yes">
        <source>%n dropped files were not added: they are not on the device, not media files or already in the list.</source>
        <translation>
            <numerusform>%n abgelegte Datei wurde nicht hinzugefügt: sie ist nicht auf dem Gerät, keine Mediendatei oder bereits in der Liste.</numerusform>
            <numerusform>%n abgelegte Dateien wurden nicht hinzugefügt: sie sind nicht auf dem Gerät, keine Mediendateien oder bereits in der Liste.</numerusform>
        </translation>
    </message>
    <message>
        <source>Duplicate file is not allowed.</source>
        <translation>Doppelte Dateien sind nicht erlaubt.</translation>
    </message>
    <message>
        <source>No missing files found.</source>
        <translation>Keine fehlenden Dateien gefunden.</translation>
    </message>
    <message>
        <source>The file could not be found.</source>
        <translation>Die Datei wurde nicht gefunden.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries have characters that this playlist type cannot hold; they will be saved with &quot;?&quot; in their place.</source>
        <translation>
            <numerusform>%n Eintrag enthält Zeichen, die dieser Wiedergabelistentyp nicht speichern kann; sie werden durch „?“ ersetzt.</numerusform>
            <numerusform>%n Einträge enthalten Zeichen, die dieser Wiedergabelistentyp nicht speichern kann; sie werden durch „?“ ersetzt.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>EntryListCtrl</name>
    <message>
        <source>Playlist entries</source>
        <translation>Einträge der Wiedergabeliste</translation>
    </message>
</context>
<context>
    <name>EntryRowDelegate</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
</context>
<context>
    <name>FileAssociation</name>
    <message>
        <source>Other Program...</source>
        <translation>Anderes Programm ...</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>Save Playlist</source>
        <translation>Wiedergabeliste speichern</translation>
    </message>
    <message>
        <source>Select Playlist File</source>
        <translation>Wiedergabelistendatei auswählen</translation>
    </message>
    <message>
        <source>Select Media File</source>
        <translation>Mediendatei auswählen</translation>
    </message>
    <message>
        <source>Select Executable File</source>
        <translation>Ausführbare Datei auswählen</translation>
    </message>
    <message>
        <source>Create Shortcut File</source>
        <translation>Verknüpfungsdatei erstellen</translation>
    </message>
    <message>
        <source>MPEG-1 Layer 3 Audio (*.mp3)</source>
        <translation>MPEG-1-Layer-3-Audio (*.mp3)</translation>
    </message>
    <message>
        <source>Windows Media Audio (*.wma)</source>
        <translation>Windows Media Audio (*.wma)</translation>
    </message>
    <message>
        <source>Windows Media Video (*.wmv)</source>
        <translation>Windows Media Video (*.wmv)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Executable File (*.exe)</source>
        <translation>Ausführbare Datei (*.exe)</translation>
    </message>
    <message>
        <source>Audio Files</source>
        <translation>Audiodateien</translation>
    </message>
    <message>
        <source>All Playlists</source>
        <translation>Alle Wiedergabelisten</translation>
    </message>
    <message>
        <source>Shortcut File (*.desktop)</source>
        <translation>Verknüpfungsdatei (*.desktop)</translation>
    </message>
    <message>
        <source>Windows Media Playlist (*.asx)</source>
        <translation>Windows-Media-Wiedergabeliste (*.asx)</translation>
    </message>
    <message>
        <source>M3U Playlist (*.m3u)</source>
        <translation>M3U-Wiedergabeliste (*.m3u)</translation>
    </message>
    <message>
        <source>PLS Playlist(*.pls)</source>
        <translation>PLS-Wiedergabeliste (*.pls)</translation>
    </message>
    <message>
        <source>M3U8 Playlist (*.m3u8)</source>
        <translation>M3U8-Wiedergabeliste (*.m3u8)</translation>
    </message>
    <message>
        <source>Windows Media Audio Playlist (*.wax)</source>
        <translation>Windows-Media-Audio-Wiedergabeliste (*.wax)</translation>
    </message>
    <message>
        <source>Windows Media Video Playlist (*.wvx)</source>
        <translation>Windows-Media-Video-Wiedergabeliste (*.wvx)</translation>
    </message>
    <message>
        <source>Windows Media Playlist (*.wmx)</source>
        <translation>Windows-Media-Wiedergabeliste (*.wmx)</translation>
    </message>
    <message>
        <source>XSPF Playlist (*.xspf)</source>
        <translation>XSPF-Wiedergabeliste (*.xspf)</translation>
    </message>
    <message>
        <source>Windows Media Player Playlist (*.wpl)</source>
        <translation>Windows-Media-Player-Wiedergabeliste (*.wpl)</translation>
    </message>
    <message>
        <source>CUE Sheet (*.cue)</source>
        <translation>CUE-Datei (*.cue)</translation>
    </message>
    <message>
        <source>RealAudio Playlist (*.ram)</source>
        <translation>RealAudio-Wiedergabeliste (*.ram)</translation>
    </message>
</context>
<context>
    <name>FileChooserDialog</name>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>The file name is not valid.</source>
        <translation>Der Dateiname ist ungültig.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>Der Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>The file name is too long.</source>
        <translation>Der Dateiname ist zu lang.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Opens the folder above</source>
        <translation>Öffnet den übergeordneten Ordner</translation>
    </message>
    <message>
        <source>Files and folders</source>
        <translation>Dateien und Ordner</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Dateityp</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
</context>
<context>
    <name>FindMissingDialog</name>
    <message>
        <source>Find Missing Files</source>
        <translation>Fehlende Dateien suchen</translation>
    </message>
    <message>
        <source>Missing File</source>
        <translation>Fehlende Datei</translation>
    </message>
    <message>
        <source>Found At</source>
        <translation>Gefunden in</translation>
    </message>
    <message>
        <source>Missing files and where they were found</source>
        <translation>Fehlende Dateien und wo sie gefunden wurden</translation>
    </message>
    <message>
        <source>Found at</source>
        <translation>Gefunden in</translation>
    </message>
    <message>
        <source>Relink</source>
        <translation>Neu verknüpfen</translation>
    </message>
    <message numerus="yes">
        <source>%n missing files were not found on the device.</source>
        <translation>
            <numerusform>%n fehlende Datei wurde auf dem Gerät nicht gefunden.</numerusform>
            <numerusform>%n fehlende Dateien wurden auf dem Gerät nicht gefunden.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FolderPickerDialog</name>
    <message>
        <source>Import Media Files From Folder</source>
        <translation>Mediendateien aus Ordner importieren</translation>
    </message>
    <message>
        <source>Add To Top of Playlist</source>
        <translation>Am Anfang der Wiedergabeliste einfügen</translation>
    </message>
    <message>
        <source>Include Subfolders</source>
        <translation>Unterordner einbeziehen</translation>
    </message>
</context>
<context>
    <name>FolderTree</name>
    <message>
        <source>My Device</source>
        <translation>Mein Gerät</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
</context>
<context>
    <name>FolderTreeDialog</name>
    <message>
        <source>Select Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>%1 Files</source>
        <translation>%1-Dateien</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>New Playlist</source>
        <translation>Neue Wiedergabeliste</translation>
    </message>
    <message>
        <source>Open Playlist</source>
        <translation>Wiedergabeliste öffnen</translation>
    </message>
    <message>
        <source>Search Playlists</source>
        <translation>Wiedergabelisten suchen</translation>
    </message>
    <message>
        <source>Recent Playlists</source>
        <translation>Zuletzt geöffnete Wiedergabelisten</translation>
    </message>
    <message>
        <source>Save Playlist</source>
        <translation>Wiedergabeliste speichern</translation>
    </message>
    <message>
        <source>Save Playlist As ...</source>
        <translation>Wiedergabeliste speichern unter ...</translation>
    </message>
    <message>
        <source>HTC Audio Manager</source>
        <translation>HTC Audio Manager</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Add Media</source>
        <translation>Medien hinzufügen</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>Add URL</source>
        <translation>URL hinzufügen</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Sort Alphabetically</source>
        <translation>Alphabetisch sortieren</translation>
    </message>
    <message>
        <source>Clear Missing Files</source>
        <translation>Fehlende Dateien entfernen</translation>
    </message>
    <message>
        <source>Find Missing Files</source>
        <translation>Fehlende Dateien suchen</translation>
    </message>
    <message>
        <source>Clear Duplicate Files</source>
        <translation>Doppelte Dateien entfernen</translation>
    </message>
    <message>
        <source>Update Storage Card Path</source>
        <translation>Speicherkartenpfad aktualisieren</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Show Toolbar</source>
        <translation>Werkzeugleiste anzeigen</translation>
    </message>
    <message>
        <source>Use Softkeys</source>
        <translation>Softkeys verwenden</translation>
    </message>
    <message>
        <source>File Association</source>
        <translation>Dateizuordnung</translation>
    </message>
    <message>
        <source>Podcast</source>
        <translation>Podcast</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Create Shortcut</source>
        <translation>Verknüpfung erstellen</translation>
    </message>
    <message>
        <source>Play All</source>
        <translation>Alle wiedergeben</translation>
    </message>
    <message>
        <source>Edit Playlist</source>
        <translation>Wiedergabeliste bearbeiten</translation>
    </message>
    <message>
        <source>Delete Playlist</source>
        <translation>Wiedergabeliste löschen</translation>
    </message>
    <message>
        <source>Rename Playlist</source>
        <translation>Wiedergabeliste umbenennen</translation>
    </message>
    <message>
        <source>Launch Playlist</source>
        <translation>Wiedergabeliste starten</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>Remove File</source>
        <translation>Datei entfernen</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>Ablegen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Move to Top</source>
        <translation>Ganz nach oben</translation>
    </message>
    <message>
        <source>Move to Bottom</source>
        <translation>Ganz nach unten</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Sort by Filename</source>
        <translation>Nach Dateiname sortieren</translation>
    </message>
    <message>
        <source>Sort by Location</source>
        <translation>Nach Speicherort sortieren</translation>
    </message>
    <message>
        <source>Sort by Title</source>
        <translation>Nach Titel sortieren</translation>
    </message>
    <message>
        <source>Sort by Length</source>
        <translation>Nach Länge sortieren</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergeben</translation>
    </message>
    <message>
        <source>Play Selected</source>
        <translation>Auswahl wiedergeben</translation>
    </message>
    <message>
        <source>Play From</source>
        <translation>Ab hier wiedergeben</translation>
    </message>
    <message>
        <source>Copy to Storage Card...</source>
        <translation>Auf Speicherkarte kopieren...</translation>
    </message>
</context>
<context>
    <name>MenuBar</name>
    <message>
        <source>Opens the %1 menu</source>
        <translation>Öffnet das Menü %1</translation>
    </message>
    <message>
        <source>Soft key</source>
        <translation>Softkey</translation>
    </message>
    <message>
        <source>Toolbar button</source>
        <translation>Werkzeugleistenknopf</translation>
    </message>
</context>
<context>
    <name>MessageBoxes</name>
    <message>
        <source>Save as M3U8</source>
        <translation>Als M3U8 speichern</translation>
    </message>
</context>
<context>
    <name>PlaylistApp</name>
    <message>
        <source>Only the first playlist was opened.</source>
        <translation>Nur die erste Wiedergabeliste wurde geöffnet.</translation>
    </message>
</context>
<context>
    <name>PlaylistBrowserDialog</name>
    <message>
        <source>Playlist</source>
        <translation>Wiedergabeliste</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>No Playlist Selected</source>
        <translation>Keine Wiedergabeliste ausgewählt</translation>
    </message>
</context>
<context>
    <name>PlaylistListCtrl</name>
    <message>
        <source>Playlist</source>
        <translation>Wiedergabeliste</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Playlists on the device</source>
        <translation>Wiedergabelisten auf dem Gerät</translation>
    </message>
</context>
<context>
    <name>PlaylistModel</name>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Speicherort</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>&lt;Remote&gt;</source>
        <translation>&lt;Fernquelle&gt;</translation>
    </message>
    <message>
        <source>&lt;Stream&gt;</source>
        <translation>&lt;Stream&gt;</translation>
    </message>
</context>
<context>
    <name>PodcastDialog</name>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Podcast Manager</source>
        <translation>Podcast-Verwaltung</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>This feature is available only when there are media files in the podcast folder.</source>
        <translation>Diese Funktion ist nur verfügbar, wenn sich Mediendateien im Podcast-Ordner befinden.</translation>
    </message>
    <message>
        <source>Failed to create shortcut.</source>
        <translation>Die Verknüpfung konnte nicht erstellt werden.</translation>
    </message>
</context>
<context>
    <name>PodcastFolderDialog</name>
    <message>
        <source>Select Podcast Folder</source>
        <translation>Podcast-Ordner auswählen</translation>
    </message>
</context>
<context>
    <name>PodcastListCtrl</name>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Podcast episodes</source>
        <translation>Podcast-Folgen</translation>
    </message>
</context>
<context>
    <name>RenameDialog</name>
    <message>
        <source>Rename Playlist</source>
        <translation>Wiedergabeliste umbenennen</translation>
    </message>
    <message>
        <source>Original Fileame:</source>
        <translation>Ursprünglicher Dateiname:</translation>
    </message>
    <message>
        <source>New Filename:</source>
        <translation>Neuer Dateiname:</translation>
    </message>
</context>
<context>
    <name>StorageCardDialog</name>
    <message>
        <source>Storage Card Location</source>
        <translation>Speicherort der Speicherkarte</translation>
    </message>
    <message>
        <source>Original Storage Card Path:</source>
        <translation>Ursprünglicher Speicherkartenpfad:</translation>
    </message>
    <message>
        <source>New Storage Card Path:</source>
        <translation>Neuer Speicherkartenpfad:</translation>
    </message>
</context>
<context>
    <name>StorageCards</name>
    <message>
        <source>No storage card is present.</source>
        <translation>Keine Speicherkarte vorhanden.</translation>
    </message>
</context>
</TS>
