<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>QDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>tarvil::CommentDialog</name>
    <message>
        <source>Comment of %1</source>
        <translation>Komentarz do %1</translation>
    </message>
</context>
<context>
    <name>tarvil::Desktop</name>
    <message>
        <source>Unknown error</source>
        <translation>Nieznany błąd</translation>
    </message>
</context>
<context>
    <name>tarvil::EngineMessages</name>
    <message>
        <source>Skipped %1: the password is wrong</source>
        <translation>Pominięto %1: nieprawidłowe hasło</translation>
    </message>
    <message>
        <source>Skipped %1: it is encrypted and no password was given</source>
        <translation>Pominięto %1: plik jest zaszyfrowany, a nie podano hasła</translation>
    </message>
    <message>
        <source>Skipped %1: it exists already</source>
        <translation>Pominięto %1: plik już istnieje</translation>
    </message>
    <message>
        <source>%1: the disk is full</source>
        <translation>%1: dysk jest pełny</translation>
    </message>
</context>
<context>
    <name>tarvil::EntryEdits</name>
    <message>
        <source>&amp;Rename...</source>
        <translation>Zmień &amp;nazwę...</translation>
    </message>
    <message>
        <source>New F&amp;older...</source>
        <translation>Nowy &amp;folder...</translation>
    </message>
    <message>
        <source>&amp;Comment...</source>
        <translation>Ko&amp;mentarz...</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>Właś&amp;ciwości</translation>
    </message>
    <message>
        <source>&amp;Reread</source>
        <translation>Wczytaj &amp;ponownie</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Zaznacz &amp;wszystko</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Komentarz</translation>
    </message>
    <message>
        <source>ERROR - select the entry to rename</source>
        <translation>BŁĄD - zaznacz wpis, którego nazwę chcesz zmienić</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Zmień nazwę</translation>
    </message>
    <message>
        <source>New path of the folder %1 and everything in it:</source>
        <translation>Nowa ścieżka folderu %1 wraz z całą zawartością:</translation>
    </message>
    <message>
        <source>New name of %1:</source>
        <translation>Nowa nazwa %1:</translation>
    </message>
    <message>
        <source>ERROR - no archive is open</source>
        <translation>BŁĄD - żadne archiwum nie jest otwarte</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Nowy folder</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>Nazwa nowego folderu:</translation>
    </message>
    <message>
        <source>Name of the new folder in %1:</source>
        <translation>Nazwa nowego folderu w %1:</translation>
    </message>
    <message>
        <source>ERROR - the comment of this archive cannot be read</source>
        <translation>BŁĄD - nie można odczytać komentarza tego archiwum</translation>
    </message>
    <message>
        <source>Text that is not plain ASCII is written in %1, as the archive&apos;s names are; the archive cannot record which encoding its comment has.</source>
        <translation>Tekst, który nie jest czystym ASCII, zostanie zapisany w %1, tak jak nazwy w archiwum; archiwum nie może zapisać, jakiego kodowania używa jego komentarz.</translation>
    </message>
</context>
<context>
    <name>tarvil::EntryPasswordDialog</name>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>The password is wrong. </source>
        <translation>Hasło jest nieprawidłowe. </translation>
    </message>
    <message>
        <source>&quot;%1&quot; is encrypted. Enter its password (Cancel skips the encrypted files):</source>
        <translation>„%1” jest zaszyfrowany. Podaj hasło (Anuluj pomija zaszyfrowane pliki):</translation>
    </message>
</context>
<context>
    <name>tarvil::ExtractHere</name>
    <message>
        <source>%1 exists already.
Extract %2 into it (files that exist are kept)?
No extracts it into a new folder %3.</source>
        <translation>%1 już istnieje.
Wypakować %2 do środka (istniejące pliki zostaną zachowane)?
Nie — wypakowanie do nowego folderu %3.</translation>
    </message>
</context>
<context>
    <name>tarvil::ExtractHereCommands</name>
    <message>
        <source>Extract &amp;Here</source>
        <translation>Wypakuj &amp;tutaj</translation>
    </message>
    <message>
        <source>Extr&amp;act to Folder</source>
        <translation>Wypakuj d&amp;o folderu</translation>
    </message>
    <message>
        <source>Extr&amp;act to %1/</source>
        <translation>Wypakuj d&amp;o %1/</translation>
    </message>
</context>
<context>
    <name>tarvil::FileDrops</name>
    <message>
        <source>Add %1 items to %2?</source>
        <translation>Dodać elementy (%1) do %2?</translation>
    </message>
    <message>
        <source>No archive is open. Create a new one with these %1 items?</source>
        <translation>Żadne archiwum nie jest otwarte. Utworzyć nowe z tych elementów (%1)?</translation>
    </message>
</context>
<context>
    <name>tarvil::FileManagerActions</name>
    <message>
        <source>Compress</source>
        <translation>Kompresuj</translation>
    </message>
    <message>
        <source>Extract</source>
        <translation>Wypakuj</translation>
    </message>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation>Pliki ZIP (*.ZIP)</translation>
    </message>
    <message>
        <source>Extract to</source>
        <translation>Wypakuj do</translation>
    </message>
    <message>
        <source>%1: ERROR - file is not a valid ZIP archive.</source>
        <translation>%1: BŁĄD - plik nie jest prawidłowym archiwum ZIP.</translation>
    </message>
    <message>
        <source>%1: ERROR - no files to extract.</source>
        <translation>%1: BŁĄD - brak plików do wypakowania.</translation>
    </message>
    <message>
        <source>%1: ERROR - unable to create %2 (%3).</source>
        <translation>%1: BŁĄD - nie można utworzyć %2 (%3).</translation>
    </message>
    <message>
        <source>Extracting %1</source>
        <translation>Wypakowywanie %1</translation>
    </message>
    <message>
        <source>%1: ERROR: unable to extract the selected file(s).</source>
        <translation>%1: BŁĄD: nie można wypakować plików.</translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already</source>
        <translation>Pominięto plików: %1 — już istnieją</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation>Pominięto zaszyfrowanych plików: %1 — nie podano hasła</translation>
    </message>
    <message>
        <source>ERROR - %1 cannot be added to itself.</source>
        <translation>BŁĄD - nie można dodać %1 do samego siebie.</translation>
    </message>
    <message>
        <source>%1 exists already. Add the files to it?</source>
        <translation>%1 już istnieje. Dodać do niego pliki?</translation>
    </message>
    <message>
        <source>Compressing into %1</source>
        <translation>Kompresja do %1</translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation>BŁĄD - nie można dodać zaznaczonych plików do bieżącego archiwum.</translation>
    </message>
</context>
<context>
    <name>tarvil::FolderView</name>
    <message>
        <source>Up one folder (Backspace)</source>
        <translation>Folder wyżej (Backspace)</translation>
    </message>
    <message>
        <source>&amp;Folders</source>
        <translation>&amp;Foldery</translation>
    </message>
    <message>
        <source>(top)</source>
        <translation>(główny)</translation>
    </message>
</context>
<context>
    <name>tarvil::NewPasswordDialog</name>
    <message>
        <source>Encrypt Files</source>
        <translation>Szyfruj pliki</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Hasło:</translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation>&amp;Potwierdź hasło:</translation>
    </message>
    <message>
        <source>The passwords do not match.</source>
        <translation>Hasła nie są zgodne.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>tarvil::OpenWith</name>
    <message>
        <source>Open &amp;With</source>
        <translation>Otwórz &amp;za pomocą</translation>
    </message>
    <message>
        <source>(no application for this type)</source>
        <translation>(brak aplikacji dla tego typu)</translation>
    </message>
</context>
<context>
    <name>tarvil::PropertiesDialog</name>
    <message>
        <source>read-only</source>
        <translation>tylko do odczytu</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>ukryty</translation>
    </message>
    <message>
        <source>system</source>
        <translation>systemowy</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>archive</source>
        <translation>archiwalny</translation>
    </message>
    <message>
        <source>none</source>
        <translation>brak</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Właściwości</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Wpis</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archiwum</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Properties of %1</source>
        <translation>Właściwości %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Stored name</source>
        <translation>Zapisana nazwa</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Rozmiar</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bajtów</translation>
    </message>
    <message>
        <source>Packed size</source>
        <translation>Rozmiar po kompresji</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Współczynnik</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Metoda</translation>
    </message>
    <message>
        <source>%1, level %2</source>
        <translation>%1, poziom %2</translation>
    </message>
    <message>
        <source>CRC-32</source>
        <translation>CRC-32</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Szyfrowanie</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Zmodyfikowano</translation>
    </message>
    <message>
        <source>Modified (exact)</source>
        <translation>Zmodyfikowano (dokładnie)</translation>
    </message>
    <message>
        <source>Accessed</source>
        <translation>Ostatni dostęp</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Utworzono</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Atrybuty</translation>
    </message>
    <message>
        <source>Unix mode</source>
        <translation>Tryb Unix</translation>
    </message>
    <message>
        <source>Made by</source>
        <translation>Utworzony przez</translation>
    </message>
    <message>
        <source>%1, version %2.%3</source>
        <translation>%1, wersja %2.%3</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Komentarz</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Wpisy</translation>
    </message>
    <message>
        <source>Zip64</source>
        <translation>Zip64</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>tak</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>Program in front</source>
        <translation>Program na początku</translation>
    </message>
    <message>
        <source>%1 bytes (self-extracting)</source>
        <translation>%1 bajtów (samorozpakowujący się)</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>nieznany</translation>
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
        <translation>Potwierdzenie</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Tak</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nie</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>tarvil::ReadOnlyMark</name>
    <message>
        <source>read-only: %1</source>
        <translation type="vanished">tylko do odczytu: %1</translation>
    </message>
    <message>
        <source>read-only: a split archive</source>
        <translation>tylko do odczytu: archiwum dzielone</translation>
    </message>
    <message>
        <source>read-only: a %1 archive</source>
        <translation>tylko do odczytu: archiwum %1</translation>
    </message>
    <message>
        <source>read-only: an %1 archive</source>
        <translation>tylko do odczytu: archiwum %1</translation>
    </message>
    <message>
        <source>read-only: an %1 image</source>
        <translation>tylko do odczytu: obraz %1</translation>
    </message>
    <message>
        <source>read-only: an %1 package</source>
        <translation>tylko do odczytu: pakiet %1</translation>
    </message>
    <message>
        <source>Error - a %1 archive is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Błąd - archiwum %1 jest tylko do odczytu: Tarvil zmienia tylko archiwa ZIP (Zapisz jako ZIP tworzy z niego takie)</translation>
    </message>
    <message>
        <source>Error - an %1 archive is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Błąd - archiwum %1 jest tylko do odczytu: Tarvil zmienia tylko archiwa ZIP (Zapisz jako ZIP tworzy z niego takie)</translation>
    </message>
    <message>
        <source>Error - an %1 image is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Błąd - obraz %1 jest tylko do odczytu: Tarvil zmienia tylko archiwa ZIP (Zapisz jako ZIP tworzy z niego takie)</translation>
    </message>
    <message>
        <source>Error - an %1 package is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Błąd - pakiet %1 jest tylko do odczytu: Tarvil zmienia tylko archiwa ZIP (Zapisz jako ZIP tworzy z niego takie)</translation>
    </message>
</context>
<context>
    <name>tarvil::SaveAsZip</name>
    <message>
        <source>Save as &amp;ZIP...</source>
        <translation>Zapisz jako &amp;ZIP...</translation>
    </message>
    <message>
        <source>Save as ZIP</source>
        <translation>Zapisz jako ZIP</translation>
    </message>
</context>
<context>
    <name>tarvil::SaveAsZipDialog</name>
    <message>
        <source>Save as ZIP</source>
        <translation>Zapisz jako ZIP</translation>
    </message>
    <message>
        <source>0 stores the files as they are, 9 packs them smallest</source>
        <translation>0 zapisuje pliki bez zmian, 9 pakuje je najmocniej</translation>
    </message>
    <message>
        <source>Compression &amp;level:</source>
        <translation>&amp;Poziom kompresji:</translation>
    </message>
    <message>
        <source>none: not encrypted</source>
        <translation>brak: bez szyfrowania</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Hasło:</translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation>Po&amp;twierdź hasło:</translation>
    </message>
</context>
<context>
    <name>tarvil::TAboutBox</name>
    <message>
        <source>About Tarvil...</source>
        <translation>O programie Tarvil...</translation>
    </message>
    <message>
        <source>Free ZIP manager, with its source code</source>
        <translation>Wolny menedżer ZIP, z kodem źródłowym</translation>
    </message>
    <message>
        <source>Designed for Windows 3.1x with Win32s 1.3:</source>
        <translation>Zaprojektowany dla Windows 3.1x z Win32s 1.3:</translation>
    </message>
    <message>
        <source>compatible with Win9x / Win2000 / WinME</source>
        <translation>zgodny z Win9x / Win2000 / WinME</translation>
    </message>
    <message>
        <source>Copyright © the authors of
Tarvil Archive Manager</source>
        <translation>Copyright © autorzy programu
Tarvil Archive Manager</translation>
    </message>
    <message>
        <source>ZIPENG and UNZENG are built on these open-source libraries:</source>
        <translation>ZIPENG i UNZENG opierają się na tych otwartych bibliotekach:</translation>
    </message>
    <message>
        <source>libzip, libdeflate and zlib</source>
        <translation>libzip, libdeflate i zlib</translation>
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
        <translation>Dodaj pliki</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Save Relative Path Information</source>
        <translation>Zapisz ścieżki względne</translation>
    </message>
    <message>
        <source>Save Full Path Information</source>
        <translation>Zapisz pełne ścieżki</translation>
    </message>
    <message>
        <source>Select &amp;All Files</source>
        <translation>Zaznacz &amp;wszystkie pliki</translation>
    </message>
    <message>
        <source>Add &amp;File(s) to List</source>
        <translation>Dodaj &amp;pliki</translation>
    </message>
    <message>
        <source>Add &amp;Folder to List</source>
        <translation>Dodaj &amp;folder</translation>
    </message>
    <message>
        <source>&amp;Sort Files Alphabetically</source>
        <translation>&amp;Sortuj alfabetycznie</translation>
    </message>
    <message>
        <source>&amp;Remove File(s) from List</source>
        <translation>&amp;Usuń z listy</translation>
    </message>
    <message>
        <source>&amp;Clear File List</source>
        <translation>&amp;Wyczyść listę</translation>
    </message>
    <message>
        <source>Force 8:3 (DOS) format filenames</source>
        <translation>Wymuś nazwy w formacie 8.3 (DOS)</translation>
    </message>
    <message>
        <source>Added Files</source>
        <translation>Dodane pliki</translation>
    </message>
</context>
<context>
    <name>tarvil::TExtract</name>
    <message>
        <source>Select Folder:</source>
        <translation>Wybierz folder:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>If you type in the name of a new folder, Tarvil will create it.</source>
        <translation>Jeśli wpiszesz nazwę nowego folderu, Tarvil go utworzy.</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Twórz foldery</translation>
    </message>
    <message>
        <source>Overwrite Existing Files</source>
        <translation>Zastąp istniejące</translation>
    </message>
    <message>
        <source>Extract:</source>
        <translation>Wypakuj:</translation>
    </message>
    <message>
        <source>Convert LFNs</source>
        <translation>Konwertuj LFN</translation>
    </message>
    <message>
        <source>Selected Folder:</source>
        <translation>Wybrany folder:</translation>
    </message>
    <message>
        <source>Folders/Drives:</source>
        <translation>Foldery/dyski:</translation>
    </message>
</context>
<context>
    <name>tarvil::TMainform</name>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation>Pliki ZIP (*.ZIP)</translation>
    </message>
    <message>
        <source>ERROR - unable to delete %1 (%2).</source>
        <translation>BŁĄD - nie można usunąć %1 (%2).</translation>
    </message>
    <message>
        <source>Open Existing ZIP File</source>
        <translation>Otwórz istniejący plik ZIP</translation>
    </message>
    <message>
        <source>Create New ZIP File</source>
        <translation>Utwórz nowy plik ZIP</translation>
    </message>
    <message>
        <source>Overwrite Existing File (%1)?</source>
        <translation>Zastąpić istniejący plik (%1)?</translation>
    </message>
    <message>
        <source>ERROR - ZIP file not found (%1).</source>
        <translation>BŁĄD - nie znaleziono pliku ZIP (%1).</translation>
    </message>
    <message>
        <source>Are you sure you want to delete: %1?</source>
        <translation>Czy na pewno usunąć: %1?</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>ERROR - Tarvil can only open one file at a time.</source>
        <translation>BŁĄD - Tarvil może otworzyć tylko jeden plik naraz.</translation>
    </message>
    <message>
        <source>ERROR - Tarvil only reads ZIP or self-extracting EXE files.</source>
        <translation>BŁĄD - Tarvil odczytuje tylko pliki ZIP lub samorozpakowujące się pliki EXE.</translation>
    </message>
    <message>
        <source>ERROR: unable to extract the selected file(s).</source>
        <translation>BŁĄD: nie można wypakować zaznaczonych plików.</translation>
    </message>
    <message>
        <source>The file %1 was changed. Update it in the archive?</source>
        <translation>Plik %1 został zmieniony. Zaktualizować go w archiwum?</translation>
    </message>
    <message>
        <source>ERROR - the archive %1 was changed since %2 was opened; the file was not updated in it.</source>
        <translation>BŁĄD - archiwum %1 zmieniło się od otwarcia %2; plik nie został w nim zaktualizowany.</translation>
    </message>
    <message>
        <source>ERROR - unable to update %1 in the archive.</source>
        <translation>BŁĄD - nie można zaktualizować %1 w archiwum.</translation>
    </message>
    <message>
        <source>ERROR - %1 is encrypted in the archive; it was not updated.</source>
        <translation>BŁĄD - %1 jest zaszyfrowany w archiwum; nie został zaktualizowany.</translation>
    </message>
    <message>
        <source>CP437 (DOS, United States)</source>
        <translation>CP437 (DOS, USA)</translation>
    </message>
    <message>
        <source>CP850 (DOS, Western Europe)</source>
        <translation>CP850 (DOS, Europa Zachodnia)</translation>
    </message>
    <message>
        <source>CP852 (DOS, Central Europe)</source>
        <translation>CP852 (DOS, Europa Środkowa)</translation>
    </message>
    <message>
        <source>CP866 (DOS, Cyrillic)</source>
        <translation>CP866 (DOS, cyrylica)</translation>
    </message>
    <message>
        <source>CP1250 (Windows, Central Europe)</source>
        <translation>CP1250 (Windows, Europa Środkowa)</translation>
    </message>
    <message>
        <source>CP1251 (Windows, Cyrillic)</source>
        <translation>CP1251 (Windows, cyrylica)</translation>
    </message>
    <message>
        <source>CP1252 (Windows, Western Europe)</source>
        <translation>CP1252 (Windows, Europa Zachodnia)</translation>
    </message>
    <message>
        <source>CP932 (Japanese, Shift-JIS)</source>
        <translation>CP932 (japoński, Shift-JIS)</translation>
    </message>
    <message>
        <source>CP936 (Simplified Chinese, GBK)</source>
        <translation>CP936 (chiński uproszczony, GBK)</translation>
    </message>
    <message>
        <source>CP949 (Korean)</source>
        <translation>CP949 (koreański)</translation>
    </message>
    <message>
        <source>CP950 (Traditional Chinese, Big5)</source>
        <translation>CP950 (chiński tradycyjny, Big5)</translation>
    </message>
    <message>
        <source>Name &amp;Encoding</source>
        <translation>Kodowanie n&amp;azw</translation>
    </message>
    <message>
        <source>&amp;Automatic</source>
        <translation>&amp;Automatycznie</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1)</source>
        <translation>&amp;Automatycznie (%1)</translation>
    </message>
    <message>
        <source>ERROR - you must open a zip file first.</source>
        <translation>BŁĄD - najpierw trzeba otworzyć plik zip.</translation>
    </message>
    <message>
        <source>ERROR - no files selected.</source>
        <translation>BŁĄD - nie zaznaczono plików.</translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation>BŁĄD - nie można dodać zaznaczonych plików do bieżącego archiwum.</translation>
    </message>
    <message>
        <source>%1 files have been added</source>
        <translation>Dodano plików: %1</translation>
    </message>
    <message>
        <source>ERROR - file not found (%1).</source>
        <translation>BŁĄD - nie znaleziono pliku (%1).</translation>
    </message>
    <message>
        <source>ERROR - no files to extract.</source>
        <translation>BŁĄD - brak plików do wypakowania.</translation>
    </message>
    <message>
        <source>%1 files have been extracted</source>
        <translation>Wypakowano plików: %1</translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already and &quot;Overwrite Existing Files&quot; is off</source>
        <translation>Pominięto plików: %1 — już istnieją, a opcja „Zastąp istniejące” jest wyłączona</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation>Pominięto zaszyfrowanych plików: %1 — nie podano hasła</translation>
    </message>
    <message>
        <source>ERROR - no files to delete.</source>
        <translation>BŁĄD - brak plików do usunięcia.</translation>
    </message>
    <message>
        <source>Delete selected files from: %1?</source>
        <translation>Usunąć zaznaczone pliki z: %1?</translation>
    </message>
    <message>
        <source>ERROR: unable to delete selected file(s).</source>
        <translation>BŁĄD: nie można usunąć zaznaczonych plików.</translation>
    </message>
    <message>
        <source>%1 files were Deleted</source>
        <translation>Usunięto plików: %1</translation>
    </message>
    <message>
        <source>ERROR - no files to test.</source>
        <translation>BŁĄD - brak plików do sprawdzenia.</translation>
    </message>
    <message>
        <source>ERROR: unable to test the archive.</source>
        <translation>BŁĄD: nie można sprawdzić archiwum.</translation>
    </message>
    <message>
        <source>All %1 entries are intact.</source>
        <translation>Wszystkie wpisy (%1) są nienaruszone.</translation>
    </message>
    <message>
        <source>%1 of %2 entries failed the test:</source>
        <translation>Test nie powiódł się dla %1 z %2 wpisów:</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... i %1 więcej</translation>
    </message>
    <message>
        <source>The test stopped after %1 of %2 entries.</source>
        <translation>Test zatrzymał się po %1 z %2 wpisów.</translation>
    </message>
    <message>
        <source>Error Message from Zip Engine: %1</source>
        <translation>Komunikat błędu silnika Zip: %1</translation>
    </message>
    <message>
        <source>Part of a name, or a pattern such as *.txt (Esc closes)</source>
        <translation>Część nazwy lub wzorzec, np. *.txt (Esc zamyka)</translation>
    </message>
    <message>
        <source>Fi&amp;nd...</source>
        <translation>Zna&amp;jdź...</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 z %2</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Wyjdź</translation>
    </message>
    <message>
        <source>Close Tarvil</source>
        <translation>Zamknij Tarvil</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nowy</translation>
    </message>
    <message>
        <source>Create new ZIP</source>
        <translation>Utwórz nowy ZIP</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otw.</translation>
    </message>
    <message>
        <source>Open existing ZIP</source>
        <translation>Otwórz istniejący ZIP</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Skasuj</translation>
    </message>
    <message>
        <source>Delete selected ZIP</source>
        <translation>Usuń wybrany ZIP</translation>
    </message>
    <message>
        <source>Extr.</source>
        <translation>Wyp.</translation>
    </message>
    <message>
        <source>Extract file(s) from ZIP</source>
        <translation>Wypakuj pliki z ZIP</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Add file(s) to ZIP</source>
        <translation>Dodaj pliki do ZIP</translation>
    </message>
    <message>
        <source>Del.</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Delete file(s) from ZIP</source>
        <translation>Usuń pliki z ZIP</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Pokaż</translation>
    </message>
    <message>
        <source>Open/View selected file</source>
        <translation>Otwórz/pokaż zaznaczony plik</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Instal.</translation>
    </message>
    <message>
        <source>Run installation from within ZIP</source>
        <translation>Uruchom instalację z ZIP</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
    <message>
        <source>Tarvil Help</source>
        <translation>Pomoc programu Tarvil</translation>
    </message>
    <message>
        <source>ZIP File:</source>
        <translation>Plik ZIP:</translation>
    </message>
    <message>
        <source>files</source>
        <translation>plików</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Plik</translation>
    </message>
    <message>
        <source>&amp;New ZIP...</source>
        <translation>&amp;Nowy ZIP...</translation>
    </message>
    <message>
        <source>&amp;Open ZIP...</source>
        <translation>&amp;Otwórz ZIP...</translation>
    </message>
    <message>
        <source>&amp;Delete ZIP...</source>
        <translation>&amp;Usuń ZIP...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Za&amp;kończ</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>&amp;Akcje</translation>
    </message>
    <message>
        <source>E&amp;xtract from ZIP...</source>
        <translation>&amp;Wypakuj z ZIP...</translation>
    </message>
    <message>
        <source>A&amp;dd to ZIP...</source>
        <translation>&amp;Dodaj do ZIP...</translation>
    </message>
    <message>
        <source>Add &amp;Encrypted...</source>
        <translation>Dodaj &amp;zaszyfrowane...</translation>
    </message>
    <message>
        <source>Delete &amp;from ZIP...</source>
        <translation>&amp;Usuń z ZIP...</translation>
    </message>
    <message>
        <source>Open/&amp;View</source>
        <translation>Otwórz/&amp;pokaż</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>T&amp;estuj</translation>
    </message>
    <message>
        <source>&amp;Install...</source>
        <translation>&amp;Instaluj...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Pomo&amp;c</translation>
    </message>
    <message>
        <source>Index...</source>
        <translation>Spis treści...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>O programie...</translation>
    </message>
    <message>
        <source>Create New ZIP...</source>
        <translation>Utwórz nowy ZIP...</translation>
    </message>
    <message>
        <source>Delete ZIP...</source>
        <translation>Usuń ZIP...</translation>
    </message>
    <message>
        <source>Extract from ZIP...</source>
        <translation>Wypakuj z ZIP...</translation>
    </message>
    <message>
        <source>Add to ZIP...</source>
        <translation>Dodaj do ZIP...</translation>
    </message>
    <message>
        <source>Add Encrypted...</source>
        <translation>Dodaj zaszyfrowane...</translation>
    </message>
    <message>
        <source>Delete from ZIP...</source>
        <translation>Usuń z ZIP...</translation>
    </message>
    <message>
        <source>Open/View</source>
        <translation>Otwórz/pokaż</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testuj</translation>
    </message>
    <message>
        <source>Install...</source>
        <translation>Instaluj...</translation>
    </message>
    <message>
        <source>File Name (Click on column header to sort)</source>
        <translation>Nazwa pliku (kliknij nagłówek, aby sortować)</translation>
    </message>
    <message>
        <source>Compr Size</source>
        <translation>Rozm. skompr.</translation>
    </message>
    <message>
        <source>Uncmpr Size</source>
        <translation>Rozm. oryg.</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Data/godzina</translation>
    </message>
    <message>
        <source>ERROR - file is not a valid self-extracting EXE. </source>
        <translation>BŁĄD - plik nie jest prawidłowym samorozpakowującym się plikiem EXE. </translation>
    </message>
    <message>
        <source>ERROR - file is not a valid ZIP archive. </source>
        <translation>BŁĄD - plik nie jest prawidłowym archiwum ZIP. </translation>
    </message>
    <message>
        <source>&amp;Recent</source>
        <translation>Os&amp;tatnie</translation>
    </message>
    <message>
        <source>Unable to delete : %1</source>
        <translation>Nie można usunąć: %1</translation>
    </message>
    <message>
        <source>Unable to delete directory : %1</source>
        <translation>Nie można usunąć folderu: %1</translation>
    </message>
    <message>
        <source>ERROR: file not found %1.</source>
        <translation>BŁĄD: nie znaleziono pliku %1.</translation>
    </message>
    <message>
        <source>ERROR - no files to open or view.</source>
        <translation>BŁĄD - brak plików do otwarcia lub podglądu.</translation>
    </message>
    <message>
        <source>ERROR - only one file at a time can be opened or viewed.</source>
        <translation>BŁĄD - naraz można otworzyć lub podejrzeć tylko jeden plik.</translation>
    </message>
    <message>
        <source>ERROR - unable to open or view file.</source>
        <translation>BŁĄD - nie można otworzyć ani podejrzeć pliku.</translation>
    </message>
    <message>
        <source>ERROR - unable to extract or launch file.</source>
        <translation>BŁĄD - nie można wypakować ani uruchomić pliku.</translation>
    </message>
    <message>
        <source>This archive contains an INSTALL.EXE or SETUP.EXE program.<byte value="xd"/>Do you want to extract the archive into a temporary folder and<byte value="xd"/>run the installation?</source>
        <translation>To archiwum zawiera program INSTALL.EXE lub SETUP.EXE.<byte value="xd"/>Czy wypakować archiwum do folderu tymczasowego i<byte value="xd"/>uruchomić instalację?</translation>
    </message>
    <message>
        <source>Unable to perform the installation</source>
        <translation>Nie można przeprowadzić instalacji</translation>
    </message>
    <message>
        <source>Full help is not yet available. Do you want to view the Tarvil information file?</source>
        <translation>Pełna pomoc nie jest jeszcze dostępna. Czy wyświetlić plik informacyjny programu Tarvil?</translation>
    </message>
    <message>
        <source>Unable to find TARVIL.TXT.</source>
        <translation>Nie można znaleźć pliku TARVIL.TXT.</translation>
    </message>
    <message>
        <source>Clear the Tarvil temporary folder before closing?</source>
        <translation>Wyczyścić folder tymczasowy programu Tarvil przed zamknięciem?</translation>
    </message>
    <message>
        <source>This file is %1.</source>
        <translation>Ten plik to %1.</translation>
    </message>
    <message>
        <source>ERROR - %1.</source>
        <translation>BŁĄD - %1.</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Widok</translation>
    </message>
    <message>
        <source>CP857 (DOS, Turkish)</source>
        <translation>CP857 (DOS, turecki)</translation>
    </message>
    <message>
        <source>CP1254 (Windows, Turkish)</source>
        <translation>CP1254 (Windows, turecki)</translation>
    </message>
    <message>
        <source>CP737 (DOS, Greek)</source>
        <translation>CP737 (DOS, grecki)</translation>
    </message>
    <message>
        <source>CP1253 (Windows, Greek)</source>
        <translation>CP1253 (Windows, grecki)</translation>
    </message>
    <message>
        <source>KOI8-R (Unix, Russian)</source>
        <translation>KOI8-R (Unix, rosyjski)</translation>
    </message>
    <message>
        <source>KOI8-U (Unix, Ukrainian)</source>
        <translation>KOI8-U (Unix, ukraiński)</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1, Unix names as stored)</source>
        <translation>&amp;Automatycznie (%1, nazwy z Uniksa jak zapisane)</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: the password is wrong</source>
        <translation>Pominięto zaszyfrowanych plików: %1 — nieprawidłowe hasło</translation>
    </message>
    <message>
        <source>%1 encrypted entries were not tested: no password was given</source>
        <translation>Nie sprawdzono zaszyfrowanych wpisów: %1 — nie podano hasła</translation>
    </message>
    <message>
        <source>%1 encrypted entries were not tested: the password is wrong</source>
        <translation>Nie sprawdzono zaszyfrowanych wpisów: %1 — nieprawidłowe hasło</translation>
    </message>
    <message>
        <source>%1 of %2 entries are intact.</source>
        <translation>Nienaruszone wpisy: %1 z %2.</translation>
    </message>
</context>
<context>
    <name>tarvil::TMsgform</name>
    <message>
        <source>Progress Information</source>
        <translation>Postęp</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>File progress</source>
        <translation>Postęp pliku</translation>
    </message>
    <message>
        <source>File being manipulated</source>
        <translation>Przetwarzany plik</translation>
    </message>
    <message>
        <source>%1 of %2 files, %3 of %4</source>
        <translation>plików: %1 z %2, %3 z %4</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>%1/s, %2:%3 left</source>
        <translation>%1/s, pozostało %2:%3</translation>
    </message>
</context>
</TS>
