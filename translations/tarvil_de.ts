<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>QDialog</name>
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
    <name>tarvil::CommentDialog</name>
    <message>
        <source>Comment of %1</source>
        <translation>Kommentar von %1</translation>
    </message>
</context>
<context>
    <name>tarvil::Desktop</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>tarvil::EngineMessages</name>
    <message>
        <source>Skipped %1: the password is wrong</source>
        <translation>%1 übersprungen: Das Passwort ist falsch</translation>
    </message>
    <message>
        <source>Skipped %1: it is encrypted and no password was given</source>
        <translation>%1 übersprungen: Die Datei ist verschlüsselt, und es wurde kein Passwort angegeben</translation>
    </message>
    <message>
        <source>Skipped %1: it exists already</source>
        <translation>%1 übersprungen: Die Datei ist schon vorhanden</translation>
    </message>
    <message>
        <source>%1: the disk is full</source>
        <translation>%1: Der Datenträger ist voll</translation>
    </message>
</context>
<context>
    <name>tarvil::EntryEdits</name>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Umbenennen...</translation>
    </message>
    <message>
        <source>New F&amp;older...</source>
        <translation>Neuer &amp;Ordner...</translation>
    </message>
    <message>
        <source>&amp;Comment...</source>
        <translation>Ko&amp;mmentar...</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>Ei&amp;genschaften</translation>
    </message>
    <message>
        <source>&amp;Reread</source>
        <translation>&amp;Neu einlesen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>ERROR - select the entry to rename</source>
        <translation>FEHLER - Wählen Sie den Eintrag, der umbenannt werden soll</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>New path of the folder %1 and everything in it:</source>
        <translation>Neuer Pfad des Ordners %1 samt Inhalt:</translation>
    </message>
    <message>
        <source>New name of %1:</source>
        <translation>Neuer Name von %1:</translation>
    </message>
    <message>
        <source>ERROR - no archive is open</source>
        <translation>FEHLER - Es ist kein Archiv geöffnet</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>Name des neuen Ordners:</translation>
    </message>
    <message>
        <source>Name of the new folder in %1:</source>
        <translation>Name des neuen Ordners in %1:</translation>
    </message>
    <message>
        <source>ERROR - the comment of this archive cannot be read</source>
        <translation>FEHLER - Der Kommentar dieses Archivs kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Text that is not plain ASCII is written in %1, as the archive&apos;s names are; the archive cannot record which encoding its comment has.</source>
        <translation>Text, der nicht reines ASCII ist, wird wie die Namen des Archivs in %1 geschrieben; das Archiv kann nicht festhalten, welche Kodierung sein Kommentar hat.</translation>
    </message>
</context>
<context>
    <name>tarvil::EntryPasswordDialog</name>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The password is wrong. </source>
        <translation>Das Passwort ist falsch. </translation>
    </message>
    <message>
        <source>&quot;%1&quot; is encrypted. Enter its password (Cancel skips the encrypted files):</source>
        <translation>„%1“ ist verschlüsselt. Geben Sie sein Passwort ein (Abbrechen überspringt die verschlüsselten Dateien):</translation>
    </message>
</context>
<context>
    <name>tarvil::ExtractHere</name>
    <message>
        <source>%1 exists already.
Extract %2 into it (files that exist are kept)?
No extracts it into a new folder %3.</source>
        <translation>%1 ist schon vorhanden.
%2 dort hinein entpacken (vorhandene Dateien bleiben erhalten)?
Nein entpackt in einen neuen Ordner %3.</translation>
    </message>
</context>
<context>
    <name>tarvil::ExtractHereCommands</name>
    <message>
        <source>Extract &amp;Here</source>
        <translation>Hie&amp;r entpacken</translation>
    </message>
    <message>
        <source>Extr&amp;act to Folder</source>
        <translation>In Ordner e&amp;ntpacken</translation>
    </message>
    <message>
        <source>Extr&amp;act to %1/</source>
        <translation>Entpacken &amp;nach %1/</translation>
    </message>
</context>
<context>
    <name>tarvil::FileDrops</name>
    <message>
        <source>Add %1 items to %2?</source>
        <translation>%1 Elemente zu %2 hinzufügen?</translation>
    </message>
    <message>
        <source>No archive is open. Create a new one with these %1 items?</source>
        <translation>Es ist kein Archiv geöffnet. Ein neues mit diesen %1 Elementen anlegen?</translation>
    </message>
</context>
<context>
    <name>tarvil::FileManagerActions</name>
    <message>
        <source>Compress</source>
        <translation>Komprimieren</translation>
    </message>
    <message>
        <source>Extract</source>
        <translation>Entpacken</translation>
    </message>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation>ZIP-Dateien (*.ZIP)</translation>
    </message>
    <message>
        <source>Extract to</source>
        <translation>Entpacken nach</translation>
    </message>
    <message>
        <source>%1: ERROR - file is not a valid ZIP archive.</source>
        <translation>%1: FEHLER - Die Datei ist kein gültiges ZIP-Archiv.</translation>
    </message>
    <message>
        <source>%1: ERROR - no files to extract.</source>
        <translation>%1: FEHLER - keine Dateien zum Entpacken.</translation>
    </message>
    <message>
        <source>%1: ERROR - unable to create %2 (%3).</source>
        <translation>%1: FEHLER - %2 kann nicht angelegt werden (%3).</translation>
    </message>
    <message>
        <source>Extracting %1</source>
        <translation>%1 wird entpackt</translation>
    </message>
    <message>
        <source>%1: ERROR: unable to extract the selected file(s).</source>
        <translation>%1: FEHLER: Die Dateien können nicht entpackt werden.</translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already</source>
        <translation>%1 Dateien wurden übersprungen: Sie sind schon vorhanden</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation>%1 verschlüsselte Dateien wurden übersprungen: Es wurde kein Passwort angegeben</translation>
    </message>
    <message>
        <source>ERROR - %1 cannot be added to itself.</source>
        <translation>FEHLER - %1 kann nicht zu sich selbst hinzugefügt werden.</translation>
    </message>
    <message>
        <source>%1 exists already. Add the files to it?</source>
        <translation>%1 ist schon vorhanden. Die Dateien hinzufügen?</translation>
    </message>
    <message>
        <source>Compressing into %1</source>
        <translation>Komprimieren nach %1</translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation>FEHLER - Die gewählten Dateien können dem Archiv nicht hinzugefügt werden.</translation>
    </message>
</context>
<context>
    <name>tarvil::FolderView</name>
    <message>
        <source>Up one folder (Backspace)</source>
        <translation>Einen Ordner höher (Rücktaste)</translation>
    </message>
    <message>
        <source>&amp;Folders</source>
        <translation>&amp;Ordner</translation>
    </message>
    <message>
        <source>(top)</source>
        <translation>(oberste Ebene)</translation>
    </message>
</context>
<context>
    <name>tarvil::NewPasswordDialog</name>
    <message>
        <source>Encrypt Files</source>
        <translation>Dateien verschlüsseln</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation>Passwort &amp;bestätigen:</translation>
    </message>
    <message>
        <source>The passwords do not match.</source>
        <translation>Die Passwörter stimmen nicht überein.</translation>
    </message>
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
    <name>tarvil::OpenWith</name>
    <message>
        <source>Open &amp;With</source>
        <translation>Öffnen &amp;mit</translation>
    </message>
    <message>
        <source>(no application for this type)</source>
        <translation>(keine Anwendung für diesen Typ)</translation>
    </message>
</context>
<context>
    <name>tarvil::PropertiesDialog</name>
    <message>
        <source>read-only</source>
        <translation>schreibgeschützt</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>versteckt</translation>
    </message>
    <message>
        <source>system</source>
        <translation>System</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>archive</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Properties of %1</source>
        <translation>Eigenschaften von %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Stored name</source>
        <translation>Gespeicherter Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>Packed size</source>
        <translation>Gepackte Größe</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Verhältnis</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Methode</translation>
    </message>
    <message>
        <source>%1, level %2</source>
        <translation>%1, Stufe %2</translation>
    </message>
    <message>
        <source>CRC-32</source>
        <translation>CRC-32</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Verschlüsselung</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Modified (exact)</source>
        <translation>Geändert (genau)</translation>
    </message>
    <message>
        <source>Accessed</source>
        <translation>Letzter Zugriff</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <source>Unix mode</source>
        <translation>Unix-Modus</translation>
    </message>
    <message>
        <source>Made by</source>
        <translation>Erzeugt von</translation>
    </message>
    <message>
        <source>%1, version %2.%3</source>
        <translation>%1, Version %2.%3</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Zip64</source>
        <translation>Zip64</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>Program in front</source>
        <translation>Vorangestelltes Programm</translation>
    </message>
    <message>
        <source>%1 bytes (self-extracting)</source>
        <translation>%1 Byte (selbstentpackend)</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
</context>
<context>
    <name>tarvil::QtDesktop</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>tarvil::ReadOnlyMark</name>
    <message>
        <source>read-only: %1</source>
        <translation type="vanished">schreibgeschützt: %1</translation>
    </message>
    <message>
        <source>read-only: a split archive</source>
        <translation>schreibgeschützt: ein geteiltes Archiv</translation>
    </message>
    <message>
        <source>read-only: a %1 archive</source>
        <translation>schreibgeschützt: ein %1-Archiv</translation>
    </message>
    <message>
        <source>read-only: an %1 archive</source>
        <translation>schreibgeschützt: ein %1-Archiv</translation>
    </message>
    <message>
        <source>read-only: an %1 image</source>
        <translation>schreibgeschützt: ein %1-Abbild</translation>
    </message>
    <message>
        <source>read-only: an %1 package</source>
        <translation>schreibgeschützt: ein %1-Paket</translation>
    </message>
    <message>
        <source>Error - a %1 archive is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Fehler - ein %1-Archiv ist schreibgeschützt: Tarvil ändert nur ZIP-Archive (Als ZIP speichern macht eines daraus)</translation>
    </message>
    <message>
        <source>Error - an %1 archive is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Fehler - ein %1-Archiv ist schreibgeschützt: Tarvil ändert nur ZIP-Archive (Als ZIP speichern macht eines daraus)</translation>
    </message>
    <message>
        <source>Error - an %1 image is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Fehler - ein %1-Abbild ist schreibgeschützt: Tarvil ändert nur ZIP-Archive (Als ZIP speichern macht eines daraus)</translation>
    </message>
    <message>
        <source>Error - an %1 package is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Fehler - ein %1-Paket ist schreibgeschützt: Tarvil ändert nur ZIP-Archive (Als ZIP speichern macht eines daraus)</translation>
    </message>
</context>
<context>
    <name>tarvil::SaveAsZip</name>
    <message>
        <source>Save as &amp;ZIP...</source>
        <translation>Als ZIP &amp;speichern...</translation>
    </message>
    <message>
        <source>Save as ZIP</source>
        <translation>Als ZIP speichern</translation>
    </message>
</context>
<context>
    <name>tarvil::SaveAsZipDialog</name>
    <message>
        <source>Save as ZIP</source>
        <translation>Als ZIP speichern</translation>
    </message>
    <message>
        <source>0 stores the files as they are, 9 packs them smallest</source>
        <translation>0 speichert die Dateien unverändert, 9 packt sie am kleinsten</translation>
    </message>
    <message>
        <source>Compression &amp;level:</source>
        <translation>&amp;Kompressionsstufe:</translation>
    </message>
    <message>
        <source>none: not encrypted</source>
        <translation>keins: nicht verschlüsselt</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation>Passwort &amp;bestätigen:</translation>
    </message>
</context>
<context>
    <name>tarvil::TAboutBox</name>
    <message>
        <source>About Tarvil...</source>
        <translation>Über Tarvil...</translation>
    </message>
    <message>
        <source>Free ZIP manager, with its source code</source>
        <translation>Freie ZIP-Verwaltung, mit Quelltext</translation>
    </message>
    <message>
        <source>Designed for Windows 3.1x with Win32s 1.3:</source>
        <translation>Entworfen für Windows 3.1x mit Win32s 1.3:</translation>
    </message>
    <message>
        <source>compatible with Win9x / Win2000 / WinME</source>
        <translation>kompatibel mit Win9x / Win2000 / WinME</translation>
    </message>
    <message>
        <source>Copyright © the authors of
Tarvil Archive Manager</source>
        <translation>Copyright © die Autoren des
Tarvil Archive Manager</translation>
    </message>
    <message>
        <source>ZIPENG and UNZENG are built on these open-source libraries:</source>
        <translation>ZIPENG und UNZENG bauen auf diesen quelloffenen Bibliotheken auf:</translation>
    </message>
    <message>
        <source>libzip, libdeflate and zlib</source>
        <translation>libzip, libdeflate und zlib</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tarvil::TAddForm</name>
    <message>
        <source>Add Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save Relative Path Information</source>
        <translation>Relative Pfade speichern</translation>
    </message>
    <message>
        <source>Save Full Path Information</source>
        <translation>Vollständige Pfade speichern</translation>
    </message>
    <message>
        <source>Select &amp;All Files</source>
        <translation>&amp;Alle Dateien auswählen</translation>
    </message>
    <message>
        <source>Add &amp;File(s) to List</source>
        <translation>&amp;Datei(en) zur Liste</translation>
    </message>
    <message>
        <source>Add &amp;Folder to List</source>
        <translation>&amp;Ordner zur Liste</translation>
    </message>
    <message>
        <source>&amp;Sort Files Alphabetically</source>
        <translation>Alphabetisch &amp;sortieren</translation>
    </message>
    <message>
        <source>&amp;Remove File(s) from List</source>
        <translation>Aus der Liste &amp;entfernen</translation>
    </message>
    <message>
        <source>&amp;Clear File List</source>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <source>Force 8:3 (DOS) format filenames</source>
        <translation>8.3-Dateinamen (DOS) erzwingen</translation>
    </message>
    <message>
        <source>Added Files</source>
        <translation>Hinzugefügte Dateien</translation>
    </message>
</context>
<context>
    <name>tarvil::TExtract</name>
    <message>
        <source>Select Folder:</source>
        <translation>Ordner wählen:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>If you type in the name of a new folder, Tarvil will create it.</source>
        <translation>Wenn Sie den Namen eines neuen Ordners eingeben, legt Tarvil ihn an.</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Ordner anlegen</translation>
    </message>
    <message>
        <source>Overwrite Existing Files</source>
        <translation>Vorhandene überschreiben</translation>
    </message>
    <message>
        <source>Extract:</source>
        <translation>Entpacken:</translation>
    </message>
    <message>
        <source>Convert LFNs</source>
        <translation>Lange Namen umwandeln</translation>
    </message>
    <message>
        <source>Selected Folder:</source>
        <translation>Gewählter Ordner:</translation>
    </message>
    <message>
        <source>Folders/Drives:</source>
        <translation>Ordner/Laufwerke:</translation>
    </message>
</context>
<context>
    <name>tarvil::TMainform</name>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation>ZIP-Dateien (*.ZIP)</translation>
    </message>
    <message>
        <source>ERROR - unable to delete %1 (%2).</source>
        <translation>FEHLER - %1 kann nicht gelöscht werden (%2).</translation>
    </message>
    <message>
        <source>Open Existing ZIP File</source>
        <translation>Vorhandene ZIP-Datei öffnen</translation>
    </message>
    <message>
        <source>Create New ZIP File</source>
        <translation>Neue ZIP-Datei anlegen</translation>
    </message>
    <message>
        <source>Overwrite Existing File (%1)?</source>
        <translation>Vorhandene Datei überschreiben (%1)?</translation>
    </message>
    <message>
        <source>ERROR - ZIP file not found (%1).</source>
        <translation>FEHLER - ZIP-Datei nicht gefunden (%1).</translation>
    </message>
    <message>
        <source>Are you sure you want to delete: %1?</source>
        <translation>Möchten Sie wirklich löschen: %1?</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>ERROR - Tarvil can only open one file at a time.</source>
        <translation>FEHLER - Tarvil kann nur eine Datei auf einmal öffnen.</translation>
    </message>
    <message>
        <source>ERROR - Tarvil only reads ZIP or self-extracting EXE files.</source>
        <translation>FEHLER - Tarvil liest nur ZIP-Dateien oder selbstentpackende EXE-Dateien.</translation>
    </message>
    <message>
        <source>ERROR: unable to extract the selected file(s).</source>
        <translation>FEHLER: Die gewählten Dateien können nicht entpackt werden.</translation>
    </message>
    <message>
        <source>The file %1 was changed. Update it in the archive?</source>
        <translation>Die Datei %1 wurde geändert. Im Archiv aktualisieren?</translation>
    </message>
    <message>
        <source>ERROR - the archive %1 was changed since %2 was opened; the file was not updated in it.</source>
        <translation>FEHLER - Das Archiv %1 wurde geändert, seit %2 geöffnet wurde; die Datei wurde darin nicht aktualisiert.</translation>
    </message>
    <message>
        <source>ERROR - unable to update %1 in the archive.</source>
        <translation>FEHLER - %1 kann im Archiv nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>ERROR - %1 is encrypted in the archive; it was not updated.</source>
        <translation>FEHLER - %1 ist im Archiv verschlüsselt; es wurde nicht aktualisiert.</translation>
    </message>
    <message>
        <source>CP437 (DOS, United States)</source>
        <translation>CP437 (DOS, USA)</translation>
    </message>
    <message>
        <source>CP850 (DOS, Western Europe)</source>
        <translation>CP850 (DOS, Westeuropa)</translation>
    </message>
    <message>
        <source>CP852 (DOS, Central Europe)</source>
        <translation>CP852 (DOS, Mitteleuropa)</translation>
    </message>
    <message>
        <source>CP866 (DOS, Cyrillic)</source>
        <translation>CP866 (DOS, Kyrillisch)</translation>
    </message>
    <message>
        <source>CP1250 (Windows, Central Europe)</source>
        <translation>CP1250 (Windows, Mitteleuropa)</translation>
    </message>
    <message>
        <source>CP1251 (Windows, Cyrillic)</source>
        <translation>CP1251 (Windows, Kyrillisch)</translation>
    </message>
    <message>
        <source>CP1252 (Windows, Western Europe)</source>
        <translation>CP1252 (Windows, Westeuropa)</translation>
    </message>
    <message>
        <source>CP932 (Japanese, Shift-JIS)</source>
        <translation>CP932 (Japanisch, Shift-JIS)</translation>
    </message>
    <message>
        <source>CP936 (Simplified Chinese, GBK)</source>
        <translation>CP936 (vereinfachtes Chinesisch, GBK)</translation>
    </message>
    <message>
        <source>CP949 (Korean)</source>
        <translation>CP949 (Koreanisch)</translation>
    </message>
    <message>
        <source>CP950 (Traditional Chinese, Big5)</source>
        <translation>CP950 (traditionelles Chinesisch, Big5)</translation>
    </message>
    <message>
        <source>Name &amp;Encoding</source>
        <translation>&amp;Kodierung der Namen</translation>
    </message>
    <message>
        <source>&amp;Automatic</source>
        <translation>&amp;Automatisch</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1)</source>
        <translation>&amp;Automatisch (%1)</translation>
    </message>
    <message>
        <source>ERROR - you must open a zip file first.</source>
        <translation>FEHLER - Sie müssen zuerst eine ZIP-Datei öffnen.</translation>
    </message>
    <message>
        <source>ERROR - no files selected.</source>
        <translation>FEHLER - keine Dateien ausgewählt.</translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation>FEHLER - Die gewählten Dateien können dem Archiv nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>%1 files have been added</source>
        <translation>%1 Dateien wurden hinzugefügt</translation>
    </message>
    <message>
        <source>ERROR - file not found (%1).</source>
        <translation>FEHLER - Datei nicht gefunden (%1).</translation>
    </message>
    <message>
        <source>ERROR - no files to extract.</source>
        <translation>FEHLER - keine Dateien zum Entpacken.</translation>
    </message>
    <message>
        <source>%1 files have been extracted</source>
        <translation>%1 Dateien wurden entpackt</translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already and &quot;Overwrite Existing Files&quot; is off</source>
        <translation>%1 Dateien wurden übersprungen: Sie sind schon vorhanden, und „Vorhandene überschreiben“ ist aus</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation>%1 verschlüsselte Dateien wurden übersprungen: Es wurde kein Passwort angegeben</translation>
    </message>
    <message>
        <source>ERROR - no files to delete.</source>
        <translation>FEHLER - keine Dateien zum Löschen.</translation>
    </message>
    <message>
        <source>Delete selected files from: %1?</source>
        <translation>Gewählte Dateien löschen aus: %1?</translation>
    </message>
    <message>
        <source>ERROR: unable to delete selected file(s).</source>
        <translation>FEHLER: Die gewählten Dateien können nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>%1 files were Deleted</source>
        <translation>%1 Dateien wurden gelöscht</translation>
    </message>
    <message>
        <source>ERROR - no files to test.</source>
        <translation>FEHLER - keine Dateien zum Prüfen.</translation>
    </message>
    <message>
        <source>ERROR: unable to test the archive.</source>
        <translation>FEHLER: Das Archiv kann nicht geprüft werden.</translation>
    </message>
    <message>
        <source>All %1 entries are intact.</source>
        <translation>Alle %1 Einträge sind in Ordnung.</translation>
    </message>
    <message>
        <source>%1 of %2 entries failed the test:</source>
        <translation>%1 von %2 Einträgen haben die Prüfung nicht bestanden:</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... und %1 weitere</translation>
    </message>
    <message>
        <source>The test stopped after %1 of %2 entries.</source>
        <translation>Die Prüfung endete nach %1 von %2 Einträgen.</translation>
    </message>
    <message>
        <source>Error Message from Zip Engine: %1</source>
        <translation>Fehlermeldung der Zip-Engine: %1</translation>
    </message>
    <message>
        <source>Part of a name, or a pattern such as *.txt (Esc closes)</source>
        <translation>Teil eines Namens oder ein Muster wie *.txt (Esc schließt)</translation>
    </message>
    <message>
        <source>Fi&amp;nd...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Close Tarvil</source>
        <translation>Tarvil beenden</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Create new ZIP</source>
        <translation>Neues ZIP anlegen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open existing ZIP</source>
        <translation>Vorhandenes ZIP öffnen</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Lösch.</translation>
    </message>
    <message>
        <source>Delete selected ZIP</source>
        <translation>Gewähltes ZIP löschen</translation>
    </message>
    <message>
        <source>Extr.</source>
        <translation>Entp.</translation>
    </message>
    <message>
        <source>Extract file(s) from ZIP</source>
        <translation>Dateien aus dem ZIP entpacken</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzu</translation>
    </message>
    <message>
        <source>Add file(s) to ZIP</source>
        <translation>Dateien zum ZIP hinzufügen</translation>
    </message>
    <message>
        <source>Del.</source>
        <translation>Entf.</translation>
    </message>
    <message>
        <source>Delete file(s) from ZIP</source>
        <translation>Dateien aus dem ZIP löschen</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Anz.</translation>
    </message>
    <message>
        <source>Open/View selected file</source>
        <translation>Gewählte Datei öffnen/anzeigen</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Install.</translation>
    </message>
    <message>
        <source>Run installation from within ZIP</source>
        <translation>Installation aus dem ZIP starten</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Tarvil Help</source>
        <translation>Tarvil-Hilfe</translation>
    </message>
    <message>
        <source>ZIP File:</source>
        <translation>ZIP-Datei:</translation>
    </message>
    <message>
        <source>files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New ZIP...</source>
        <translation>&amp;Neues ZIP...</translation>
    </message>
    <message>
        <source>&amp;Open ZIP...</source>
        <translation>ZIP ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Delete ZIP...</source>
        <translation>ZIP &amp;löschen...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>&amp;Aktionen</translation>
    </message>
    <message>
        <source>E&amp;xtract from ZIP...</source>
        <translation>Aus ZIP &amp;entpacken...</translation>
    </message>
    <message>
        <source>A&amp;dd to ZIP...</source>
        <translation>Zu ZIP &amp;hinzufügen...</translation>
    </message>
    <message>
        <source>Add &amp;Encrypted...</source>
        <translation>&amp;Verschlüsselt hinzufügen...</translation>
    </message>
    <message>
        <source>Delete &amp;from ZIP...</source>
        <translation>Aus ZIP &amp;löschen...</translation>
    </message>
    <message>
        <source>Open/&amp;View</source>
        <translation>Öffnen/&amp;Anzeigen</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Prüfen</translation>
    </message>
    <message>
        <source>&amp;Install...</source>
        <translation>&amp;Installieren...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Index...</source>
        <translation>Inhalt...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>Create New ZIP...</source>
        <translation>Neues ZIP anlegen...</translation>
    </message>
    <message>
        <source>Delete ZIP...</source>
        <translation>ZIP löschen...</translation>
    </message>
    <message>
        <source>Extract from ZIP...</source>
        <translation>Aus ZIP entpacken...</translation>
    </message>
    <message>
        <source>Add to ZIP...</source>
        <translation>Zu ZIP hinzufügen...</translation>
    </message>
    <message>
        <source>Add Encrypted...</source>
        <translation>Verschlüsselt hinzufügen...</translation>
    </message>
    <message>
        <source>Delete from ZIP...</source>
        <translation>Aus ZIP löschen...</translation>
    </message>
    <message>
        <source>Open/View</source>
        <translation>Öffnen/Anzeigen</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Install...</source>
        <translation>Installieren...</translation>
    </message>
    <message>
        <source>File Name (Click on column header to sort)</source>
        <translation>Dateiname (zum Sortieren auf den Spaltenkopf klicken)</translation>
    </message>
    <message>
        <source>Compr Size</source>
        <translation>Gepackt</translation>
    </message>
    <message>
        <source>Uncmpr Size</source>
        <translation>Entpackt</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Datum/Zeit</translation>
    </message>
    <message>
        <source>ERROR - file is not a valid self-extracting EXE. </source>
        <translation>FEHLER - Die Datei ist keine gültige selbstentpackende EXE-Datei. </translation>
    </message>
    <message>
        <source>ERROR - file is not a valid ZIP archive. </source>
        <translation>FEHLER - Die Datei ist kein gültiges ZIP-Archiv. </translation>
    </message>
    <message>
        <source>&amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Unable to delete : %1</source>
        <translation>Löschen nicht möglich: %1</translation>
    </message>
    <message>
        <source>Unable to delete directory : %1</source>
        <translation>Ordner kann nicht gelöscht werden: %1</translation>
    </message>
    <message>
        <source>ERROR: file not found %1.</source>
        <translation>FEHLER: Datei nicht gefunden: %1.</translation>
    </message>
    <message>
        <source>ERROR - no files to open or view.</source>
        <translation>FEHLER - keine Dateien zum Öffnen oder Anzeigen.</translation>
    </message>
    <message>
        <source>ERROR - only one file at a time can be opened or viewed.</source>
        <translation>FEHLER - Es kann nur eine Datei auf einmal geöffnet oder angezeigt werden.</translation>
    </message>
    <message>
        <source>ERROR - unable to open or view file.</source>
        <translation>FEHLER - Die Datei kann nicht geöffnet oder angezeigt werden.</translation>
    </message>
    <message>
        <source>ERROR - unable to extract or launch file.</source>
        <translation>FEHLER - Die Datei kann nicht entpackt oder gestartet werden.</translation>
    </message>
    <message>
        <source>This archive contains an INSTALL.EXE or SETUP.EXE program.<byte value="xd"/>Do you want to extract the archive into a temporary folder and<byte value="xd"/>run the installation?</source>
        <translation>Dieses Archiv enthält ein Programm INSTALL.EXE oder SETUP.EXE.<byte value="xd"/>Möchten Sie das Archiv in einen temporären Ordner entpacken und<byte value="xd"/>die Installation starten?</translation>
    </message>
    <message>
        <source>Unable to perform the installation</source>
        <translation>Die Installation kann nicht ausgeführt werden</translation>
    </message>
    <message>
        <source>Full help is not yet available. Do you want to view the Tarvil information file?</source>
        <translation>Eine vollständige Hilfe gibt es noch nicht. Möchten Sie die Tarvil-Informationsdatei ansehen?</translation>
    </message>
    <message>
        <source>Unable to find TARVIL.TXT.</source>
        <translation>TARVIL.TXT wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Clear the Tarvil temporary folder before closing?</source>
        <translation>Den temporären Ordner von Tarvil vor dem Beenden leeren?</translation>
    </message>
    <message>
        <source>This file is %1.</source>
        <translation>Diese Datei ist %1.</translation>
    </message>
    <message>
        <source>ERROR - %1.</source>
        <translation>FEHLER - %1.</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>A&amp;nsicht</translation>
    </message>
    <message>
        <source>CP857 (DOS, Turkish)</source>
        <translation>CP857 (DOS, Türkisch)</translation>
    </message>
    <message>
        <source>CP1254 (Windows, Turkish)</source>
        <translation>CP1254 (Windows, Türkisch)</translation>
    </message>
    <message>
        <source>CP737 (DOS, Greek)</source>
        <translation>CP737 (DOS, Griechisch)</translation>
    </message>
    <message>
        <source>CP1253 (Windows, Greek)</source>
        <translation>CP1253 (Windows, Griechisch)</translation>
    </message>
    <message>
        <source>KOI8-R (Unix, Russian)</source>
        <translation>KOI8-R (Unix, Russisch)</translation>
    </message>
    <message>
        <source>KOI8-U (Unix, Ukrainian)</source>
        <translation>KOI8-U (Unix, Ukrainisch)</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1, Unix names as stored)</source>
        <translation>&amp;Automatisch (%1, Unix-Namen wie gespeichert)</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: the password is wrong</source>
        <translation>%1 verschlüsselte Dateien wurden übersprungen: Das Passwort ist falsch</translation>
    </message>
    <message>
        <source>%1 encrypted entries were not tested: no password was given</source>
        <translation>%1 verschlüsselte Einträge wurden nicht geprüft: Es wurde kein Passwort angegeben</translation>
    </message>
    <message>
        <source>%1 encrypted entries were not tested: the password is wrong</source>
        <translation>%1 verschlüsselte Einträge wurden nicht geprüft: Das Passwort ist falsch</translation>
    </message>
    <message>
        <source>%1 of %2 entries are intact.</source>
        <translation>%1 von %2 Einträgen sind in Ordnung.</translation>
    </message>
</context>
<context>
    <name>tarvil::TMsgform</name>
    <message>
        <source>Progress Information</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>File progress</source>
        <translation>Dateifortschritt</translation>
    </message>
    <message>
        <source>File being manipulated</source>
        <translation>Bearbeitete Datei</translation>
    </message>
    <message>
        <source>%1 of %2 files, %3 of %4</source>
        <translation>%1 von %2 Dateien, %3 von %4</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>%1/s, %2:%3 left</source>
        <translation>%1/s, noch %2:%3</translation>
    </message>
</context>
</TS>
