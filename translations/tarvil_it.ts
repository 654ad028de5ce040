<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>QDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>tarvil::CommentDialog</name>
    <message>
        <source>Comment of %1</source>
        <translation>Commento di %1</translation>
    </message>
</context>
<context>
    <name>tarvil::Desktop</name>
    <message>
        <source>Unknown error</source>
        <translation>Errore sconosciuto</translation>
    </message>
</context>
<context>
    <name>tarvil::EngineMessages</name>
    <message>
        <source>Skipped %1: the password is wrong</source>
        <translation>%1 saltato: la password è errata</translation>
    </message>
    <message>
        <source>Skipped %1: it is encrypted and no password was given</source>
        <translation>%1 saltato: è cifrato e non è stata data alcuna password</translation>
    </message>
    <message>
        <source>Skipped %1: it exists already</source>
        <translation>%1 saltato: esiste già</translation>
    </message>
    <message>
        <source>%1: the disk is full</source>
        <translation>%1: il disco è pieno</translation>
    </message>
</context>
<context>
    <name>tarvil::EntryEdits</name>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Rinomina...</translation>
    </message>
    <message>
        <source>New F&amp;older...</source>
        <translation>Nuova c&amp;artella...</translation>
    </message>
    <message>
        <source>&amp;Comment...</source>
        <translation>Co&amp;mmento...</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Proprietà</translation>
    </message>
    <message>
        <source>&amp;Reread</source>
        <translation>&amp;Rileggi</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Seleziona &amp;tutto</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Commento</translation>
    </message>
    <message>
        <source>ERROR - select the entry to rename</source>
        <translation>ERRORE - seleziona la voce da rinominare</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rinomina</translation>
    </message>
    <message>
        <source>New path of the folder %1 and everything in it:</source>
        <translation>Nuovo percorso della cartella %1 e di tutto il suo contenuto:</translation>
    </message>
    <message>
        <source>New name of %1:</source>
        <translation>Nuovo nome di %1:</translation>
    </message>
    <message>
        <source>ERROR - no archive is open</source>
        <translation>ERRORE - nessun archivio aperto</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Nuova cartella</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>Nome della nuova cartella:</translation>
    </message>
    <message>
        <source>Name of the new folder in %1:</source>
        <translation>Nome della nuova cartella in %1:</translation>
    </message>
    <message>
        <source>ERROR - the comment of this archive cannot be read</source>
        <translation>ERRORE - impossibile leggere il commento di questo archivio</translation>
    </message>
    <message>
        <source>Text that is not plain ASCII is written in %1, as the archive&apos;s names are; the archive cannot record which encoding its comment has.</source>
        <translation>Il testo che non è ASCII semplice viene scritto in %1, come i nomi dell&apos;archivio; l&apos;archivio non può registrare quale codifica ha il suo commento.</translation>
    </message>
</context>
<context>
    <name>tarvil::EntryPasswordDialog</name>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>The password is wrong. </source>
        <translation>La password è errata. </translation>
    </message>
    <message>
        <source>&quot;%1&quot; is encrypted. Enter its password (Cancel skips the encrypted files):</source>
        <translation>«%1» è cifrato. Inserisci la password (Annulla salta i file cifrati):</translation>
    </message>
</context>
<context>
    <name>tarvil::ExtractHere</name>
    <message>
        <source>%1 exists already.
Extract %2 into it (files that exist are kept)?
No extracts it into a new folder %3.</source>
        <translation>%1 esiste già.
Estrarre %2 al suo interno (i file esistenti vengono mantenuti)?
No lo estrae in una nuova cartella %3.</translation>
    </message>
</context>
<context>
    <name>tarvil::ExtractHereCommands</name>
    <message>
        <source>Extract &amp;Here</source>
        <translation>Estrai &amp;qui</translation>
    </message>
    <message>
        <source>Extr&amp;act to Folder</source>
        <translation>Estrai i&amp;n una cartella</translation>
    </message>
    <message>
        <source>Extr&amp;act to %1/</source>
        <translation>Estrai i&amp;n %1/</translation>
    </message>
</context>
<context>
    <name>tarvil::FileDrops</name>
    <message>
        <source>Add %1 items to %2?</source>
        <translation>Aggiungere %1 elementi a %2?</translation>
    </message>
    <message>
        <source>No archive is open. Create a new one with these %1 items?</source>
        <translation>Nessun archivio aperto. Crearne uno nuovo con questi %1 elementi?</translation>
    </message>
</context>
<context>
    <name>tarvil::FileManagerActions</name>
    <message>
        <source>Compress</source>
        <translation>Comprimi</translation>
    </message>
    <message>
        <source>Extract</source>
        <translation>Estrai</translation>
    </message>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation>File ZIP (*.ZIP)</translation>
    </message>
    <message>
        <source>Extract to</source>
        <translation>Estrai in</translation>
    </message>
    <message>
        <source>%1: ERROR - file is not a valid ZIP archive.</source>
        <translation>%1: ERRORE - il file non è un archivio ZIP valido.</translation>
    </message>
    <message>
        <source>%1: ERROR - no files to extract.</source>
        <translation>%1: ERRORE - nessun file da estrarre.</translation>
    </message>
    <message>
        <source>%1: ERROR - unable to create %2 (%3).</source>
        <translation>%1: ERRORE - impossibile creare %2 (%3).</translation>
    </message>
    <message>
        <source>Extracting %1</source>
        <translation>Estrazione di %1</translation>
    </message>
    <message>
        <source>%1: ERROR: unable to extract the selected file(s).</source>
        <translation>%1: ERRORE: impossibile estrarre i file.</translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already</source>
        <translation>%1 file sono stati saltati: esistono già</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation>%1 file cifrati sono stati saltati: non è stata data alcuna password</translation>
    </message>
    <message>
        <source>ERROR - %1 cannot be added to itself.</source>
        <translation>ERRORE - %1 non può essere aggiunto a se stesso.</translation>
    </message>
    <message>
        <source>%1 exists already. Add the files to it?</source>
        <translation>%1 esiste già. Aggiungervi i file?</translation>
    </message>
    <message>
        <source>Compressing into %1</source>
        <translation>Compressione in %1</translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation>ERRORE - impossibile aggiungere i file selezionati all&apos;archivio corrente.</translation>
    </message>
</context>
<context>
    <name>tarvil::FolderView</name>
    <message>
        <source>Up one folder (Backspace)</source>
        <translation>Cartella superiore (Backspace)</translation>
    </message>
    <message>
        <source>&amp;Folders</source>
        <translation>&amp;Cartelle</translation>
    </message>
    <message>
        <source>(top)</source>
        <translation>(radice)</translation>
    </message>
</context>
<context>
    <name>tarvil::NewPasswordDialog</name>
    <message>
        <source>Encrypt Files</source>
        <translation>Cifra i file</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Password:</translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation>&amp;Conferma password:</translation>
    </message>
    <message>
        <source>The passwords do not match.</source>
        <translation>Le password non coincidono.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>tarvil::OpenWith</name>
    <message>
        <source>Open &amp;With</source>
        <translation>Apri &amp;con</translation>
    </message>
    <message>
        <source>(no application for this type)</source>
        <translation>(nessuna applicazione per questo tipo)</translation>
    </message>
</context>
<context>
    <name>tarvil::PropertiesDialog</name>
    <message>
        <source>read-only</source>
        <translation>sola lettura</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>nascosto</translation>
    </message>
    <message>
        <source>system</source>
        <translation>sistema</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>cartella</translation>
    </message>
    <message>
        <source>archive</source>
        <translation>archivio</translation>
    </message>
    <message>
        <source>none</source>
        <translation>nessuno</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Proprietà</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Voce</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archivio</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Properties of %1</source>
        <translation>Proprietà di %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Stored name</source>
        <translation>Nome memorizzato</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 byte</translation>
    </message>
    <message>
        <source>Packed size</source>
        <translation>Dimensione compressa</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Rapporto</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Metodo</translation>
    </message>
    <message>
        <source>%1, level %2</source>
        <translation>%1, livello %2</translation>
    </message>
    <message>
        <source>CRC-32</source>
        <translation>CRC-32</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Cifratura</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modificato</translation>
    </message>
    <message>
        <source>Modified (exact)</source>
        <translation>Modificato (esatto)</translation>
    </message>
    <message>
        <source>Accessed</source>
        <translation>Ultimo accesso</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Creato</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attributi</translation>
    </message>
    <message>
        <source>Unix mode</source>
        <translation>Modo Unix</translation>
    </message>
    <message>
        <source>Made by</source>
        <translation>Creato da</translation>
    </message>
    <message>
        <source>%1, version %2.%3</source>
        <translation>%1, versione %2.%3</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Commento</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Voci</translation>
    </message>
    <message>
        <source>Zip64</source>
        <translation>Zip64</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>sì</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Program in front</source>
        <translation>Programma in testa</translation>
    </message>
    <message>
        <source>%1 bytes (self-extracting)</source>
        <translation>%1 byte (autoestraente)</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>sconosciuto</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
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
        <translation>Conferma</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sì</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>tarvil::ReadOnlyMark</name>
    <message>
        <source>read-only: %1</source>
        <translation type="vanished">sola lettura: %1</translation>
    </message>
    <message>
        <source>read-only: a split archive</source>
        <translation>sola lettura: un archivio diviso</translation>
    </message>
    <message>
        <source>read-only: a %1 archive</source>
        <translation>sola lettura: un archivio %1</translation>
    </message>
    <message>
        <source>read-only: an %1 archive</source>
        <translation>sola lettura: un archivio %1</translation>
    </message>
    <message>
        <source>read-only: an %1 image</source>
        <translation>sola lettura: un&apos;immagine %1</translation>
    </message>
    <message>
        <source>read-only: an %1 package</source>
        <translation>sola lettura: un pacchetto %1</translation>
    </message>
    <message>
        <source>Error - a %1 archive is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Errore - un archivio %1 è di sola lettura: Tarvil modifica solo archivi ZIP (Salva come ZIP ne crea uno)</translation>
    </message>
    <message>
        <source>Error - an %1 archive is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Errore - un archivio %1 è di sola lettura: Tarvil modifica solo archivi ZIP (Salva come ZIP ne crea uno)</translation>
    </message>
    <message>
        <source>Error - an %1 image is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Errore - un&apos;immagine %1 è di sola lettura: Tarvil modifica solo archivi ZIP (Salva come ZIP ne crea uno)</translation>
    </message>
    <message>
        <source>Error - an %1 package is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Errore - un pacchetto %1 è di sola lettura: Tarvil modifica solo archivi ZIP (Salva come ZIP ne crea uno)</translation>
    </message>
</context>
<context>
    <name>tarvil::SaveAsZip</name>
    <message>
        <source>Save as &amp;ZIP...</source>
        <translation>Salva come &amp;ZIP...</translation>
    </message>
    <message>
        <source>Save as ZIP</source>
        <translation>Salva come ZIP</translation>
    </message>
</context>
<context>
    <name>tarvil::SaveAsZipDialog</name>
    <message>
        <source>Save as ZIP</source>
        <translation>Salva come ZIP</translation>
    </message>
    <message>
        <source>0 stores the files as they are, 9 packs them smallest</source>
        <translation>0 memorizza i file così come sono, 9 li comprime al minimo</translation>
    </message>
    <message>
        <source>Compression &amp;level:</source>
        <translation>&amp;Livello di compressione:</translation>
    </message>
    <message>
        <source>none: not encrypted</source>
        <translation>nessuna: non cifrato</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Password:</translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation>&amp;Conferma password:</translation>
    </message>
</context>
<context>
    <name>tarvil::TAboutBox</name>
    <message>
        <source>About Tarvil...</source>
        <translation>Informazioni su Tarvil...</translation>
    </message>
    <message>
        <source>Free ZIP manager, with its source code</source>
        <translation>Gestore ZIP libero, con il suo codice sorgente</translation>
    </message>
    <message>
        <source>Designed for Windows 3.1x with Win32s 1.3:</source>
        <translation>Progettato per Windows 3.1x con Win32s 1.3:</translation>
    </message>
    <message>
        <source>compatible with Win9x / Win2000 / WinME</source>
        <translation>compatibile con Win9x / Win2000 / WinME</translation>
    </message>
    <message>
        <source>Copyright © the authors of
Tarvil Archive Manager</source>
        <translation>Copyright © gli autori di
Tarvil Archive Manager</translation>
    </message>
    <message>
        <source>ZIPENG and UNZENG are built on these open-source libraries:</source>
        <translation>ZIPENG e UNZENG si basano su queste librerie open source:</translation>
    </message>
    <message>
        <source>libzip, libdeflate and zlib</source>
        <translation>libzip, libdeflate e zlib</translation>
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
        <translation>Aggiungi file</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Save Relative Path Information</source>
        <translation>Salva i percorsi relativi</translation>
    </message>
    <message>
        <source>Save Full Path Information</source>
        <translation>Salva i percorsi completi</translation>
    </message>
    <message>
        <source>Select &amp;All Files</source>
        <translation>Seleziona &amp;tutti i file</translation>
    </message>
    <message>
        <source>Add &amp;File(s) to List</source>
        <translation>Aggiungi &amp;file</translation>
    </message>
    <message>
        <source>Add &amp;Folder to List</source>
        <translation>Aggiungi &amp;cartella</translation>
    </message>
    <message>
        <source>&amp;Sort Files Alphabetically</source>
        <translation>&amp;Ordina alfabeticamente</translation>
    </message>
    <message>
        <source>&amp;Remove File(s) from List</source>
        <translation>&amp;Rimuovi dall&apos;elenco</translation>
    </message>
    <message>
        <source>&amp;Clear File List</source>
        <translation>&amp;Svuota l&apos;elenco</translation>
    </message>
    <message>
        <source>Force 8:3 (DOS) format filenames</source>
        <translation>Forza nomi nel formato 8.3 (DOS)</translation>
    </message>
    <message>
        <source>Added Files</source>
        <translation>File aggiunti</translation>
    </message>
</context>
<context>
    <name>tarvil::TExtract</name>
    <message>
        <source>Select Folder:</source>
        <translation>Seleziona cartella:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>If you type in the name of a new folder, Tarvil will create it.</source>
        <translation>Se scrivi il nome di una nuova cartella, Tarvil la crea.</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Ricrea le cartelle</translation>
    </message>
    <message>
        <source>Overwrite Existing Files</source>
        <translation>Sovrascrivi i file</translation>
    </message>
    <message>
        <source>Extract:</source>
        <translation>Estrai:</translation>
    </message>
    <message>
        <source>Convert LFNs</source>
        <translation>Converti nomi lunghi</translation>
    </message>
    <message>
        <source>Selected Folder:</source>
        <translation>Cartella scelta:</translation>
    </message>
    <message>
        <source>Folders/Drives:</source>
        <translation>Cartelle/unità:</translation>
    </message>
</context>
<context>
    <name>tarvil::TMainform</name>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation>File ZIP (*.ZIP)</translation>
    </message>
    <message>
        <source>ERROR - unable to delete %1 (%2).</source>
        <translation>ERRORE - impossibile eliminare %1 (%2).</translation>
    </message>
    <message>
        <source>Open Existing ZIP File</source>
        <translation>Apri un file ZIP esistente</translation>
    </message>
    <message>
        <source>Create New ZIP File</source>
        <translation>Crea un nuovo file ZIP</translation>
    </message>
    <message>
        <source>Overwrite Existing File (%1)?</source>
        <translation>Sovrascrivere il file esistente (%1)?</translation>
    </message>
    <message>
        <source>ERROR - ZIP file not found (%1).</source>
        <translation>ERRORE - file ZIP non trovato (%1).</translation>
    </message>
    <message>
        <source>Are you sure you want to delete: %1?</source>
        <translation>Eliminare davvero: %1?</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>ERROR - Tarvil can only open one file at a time.</source>
        <translation>ERRORE - Tarvil può aprire un solo file alla volta.</translation>
    </message>
    <message>
        <source>ERROR - Tarvil only reads ZIP or self-extracting EXE files.</source>
        <translation>ERRORE - Tarvil legge solo file ZIP o EXE autoestraenti.</translation>
    </message>
    <message>
        <source>ERROR: unable to extract the selected file(s).</source>
        <translation>ERRORE: impossibile estrarre i file selezionati.</translation>
    </message>
    <message>
        <source>The file %1 was changed. Update it in the archive?</source>
        <translation>Il file %1 è stato modificato. Aggiornarlo nell&apos;archivio?</translation>
    </message>
    <message>
        <source>ERROR - the archive %1 was changed since %2 was opened; the file was not updated in it.</source>
        <translation>ERRORE - l&apos;archivio %1 è cambiato da quando %2 è stato aperto; il file non è stato aggiornato.</translation>
    </message>
    <message>
        <source>ERROR - unable to update %1 in the archive.</source>
        <translation>ERRORE - impossibile aggiornare %1 nell&apos;archivio.</translation>
    </message>
    <message>
        <source>ERROR - %1 is encrypted in the archive; it was not updated.</source>
        <translation>ERRORE - %1 è cifrato nell&apos;archivio; non è stato aggiornato.</translation>
    </message>
    <message>
        <source>CP437 (DOS, United States)</source>
        <translation>CP437 (DOS, Stati Uniti)</translation>
    </message>
    <message>
        <source>CP850 (DOS, Western Europe)</source>
        <translation>CP850 (DOS, Europa occidentale)</translation>
    </message>
    <message>
        <source>CP852 (DOS, Central Europe)</source>
        <translation>CP852 (DOS, Europa centrale)</translation>
    </message>
    <message>
        <source>CP866 (DOS, Cyrillic)</source>
        <translation>CP866 (DOS, cirillico)</translation>
    </message>
    <message>
        <source>CP1250 (Windows, Central Europe)</source>
        <translation>CP1250 (Windows, Europa centrale)</translation>
    </message>
    <message>
        <source>CP1251 (Windows, Cyrillic)</source>
        <translation>CP1251 (Windows, cirillico)</translation>
    </message>
    <message>
        <source>CP1252 (Windows, Western Europe)</source>
        <translation>CP1252 (Windows, Europa occidentale)</translation>
    </message>
    <message>
        <source>CP932 (Japanese, Shift-JIS)</source>
        <translation>CP932 (giapponese, Shift-JIS)</translation>
    </message>
    <message>
        <source>CP936 (Simplified Chinese, GBK)</source>
        <translation>CP936 (cinese semplificato, GBK)</translation>
    </message>
    <message>
        <source>CP949 (Korean)</source>
        <translation>CP949 (coreano)</translation>
    </message>
    <message>
        <source>CP950 (Traditional Chinese, Big5)</source>
        <translation>CP950 (cinese tradizionale, Big5)</translation>
    </message>
    <message>
        <source>Name &amp;Encoding</source>
        <translation>&amp;Codifica dei nomi</translation>
    </message>
    <message>
        <source>&amp;Automatic</source>
        <translation>&amp;Automatica</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1)</source>
        <translation>&amp;Automatica (%1)</translation>
    </message>
    <message>
        <source>ERROR - you must open a zip file first.</source>
        <translation>ERRORE - devi prima aprire un file zip.</translation>
    </message>
    <message>
        <source>ERROR - no files selected.</source>
        <translation>ERRORE - nessun file selezionato.</translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation>ERRORE - impossibile aggiungere i file selezionati all&apos;archivio corrente.</translation>
    </message>
    <message>
        <source>%1 files have been added</source>
        <translation>Sono stati aggiunti %1 file</translation>
    </message>
    <message>
        <source>ERROR - file not found (%1).</source>
        <translation>ERRORE - file non trovato (%1).</translation>
    </message>
    <message>
        <source>ERROR - no files to extract.</source>
        <translation>ERRORE - nessun file da estrarre.</translation>
    </message>
    <message>
        <source>%1 files have been extracted</source>
        <translation>Sono stati estratti %1 file</translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already and &quot;Overwrite Existing Files&quot; is off</source>
        <translation>%1 file sono stati saltati: esistono già e «Sovrascrivi i file» è disattivato</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation>%1 file cifrati sono stati saltati: non è stata data alcuna password</translation>
    </message>
    <message>
        <source>ERROR - no files to delete.</source>
        <translation>ERRORE - nessun file da eliminare.</translation>
    </message>
    <message>
        <source>Delete selected files from: %1?</source>
        <translation>Eliminare i file selezionati da: %1?</translation>
    </message>
    <message>
        <source>ERROR: unable to delete selected file(s).</source>
        <translation>ERRORE: impossibile eliminare i file selezionati.</translation>
    </message>
    <message>
        <source>%1 files were Deleted</source>
        <translation>Sono stati eliminati %1 file</translation>
    </message>
    <message>
        <source>ERROR - no files to test.</source>
        <translation>ERRORE - nessun file da verificare.</translation>
    </message>
    <message>
        <source>ERROR: unable to test the archive.</source>
        <translation>ERRORE: impossibile verificare l&apos;archivio.</translation>
    </message>
    <message>
        <source>All %1 entries are intact.</source>
        <translation>Tutte le %1 voci sono integre.</translation>
    </message>
    <message>
        <source>%1 of %2 entries failed the test:</source>
        <translation>%1 voci su %2 non hanno superato la verifica:</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... e altri %1</translation>
    </message>
    <message>
        <source>The test stopped after %1 of %2 entries.</source>
        <translation>La verifica si è fermata dopo %1 voci su %2.</translation>
    </message>
    <message>
        <source>Error Message from Zip Engine: %1</source>
        <translation>Messaggio di errore del motore Zip: %1</translation>
    </message>
    <message>
        <source>Part of a name, or a pattern such as *.txt (Esc closes)</source>
        <translation>Parte di un nome, o un modello come *.txt (Esc chiude)</translation>
    </message>
    <message>
        <source>Fi&amp;nd...</source>
        <translation>&amp;Trova...</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 di %2</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Close Tarvil</source>
        <translation>Chiudi Tarvil</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuovo</translation>
    </message>
    <message>
        <source>Create new ZIP</source>
        <translation>Crea un nuovo ZIP</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Open existing ZIP</source>
        <translation>Apri un ZIP esistente</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Canc.</translation>
    </message>
    <message>
        <source>Delete selected ZIP</source>
        <translation>Elimina lo ZIP selezionato</translation>
    </message>
    <message>
        <source>Extr.</source>
        <translation>Estr.</translation>
    </message>
    <message>
        <source>Extract file(s) from ZIP</source>
        <translation>Estrai file dallo ZIP</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Agg.</translation>
    </message>
    <message>
        <source>Add file(s) to ZIP</source>
        <translation>Aggiungi file allo ZIP</translation>
    </message>
    <message>
        <source>Del.</source>
        <translation>Elim.</translation>
    </message>
    <message>
        <source>Delete file(s) from ZIP</source>
        <translation>Elimina file dallo ZIP</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Vedi</translation>
    </message>
    <message>
        <source>Open/View selected file</source>
        <translation>Apri/visualizza il file selezionato</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Install.</translation>
    </message>
    <message>
        <source>Run installation from within ZIP</source>
        <translation>Avvia l&apos;installazione contenuta nello ZIP</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>Tarvil Help</source>
        <translation>Guida di Tarvil</translation>
    </message>
    <message>
        <source>ZIP File:</source>
        <translation>File ZIP:</translation>
    </message>
    <message>
        <source>files</source>
        <translation>file</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;New ZIP...</source>
        <translation>&amp;Nuovo ZIP...</translation>
    </message>
    <message>
        <source>&amp;Open ZIP...</source>
        <translation>&amp;Apri ZIP...</translation>
    </message>
    <message>
        <source>&amp;Delete ZIP...</source>
        <translation>E&amp;limina ZIP...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>&amp;Azioni</translation>
    </message>
    <message>
        <source>E&amp;xtract from ZIP...</source>
        <translation>E&amp;strai dallo ZIP...</translation>
    </message>
    <message>
        <source>A&amp;dd to ZIP...</source>
        <translation>A&amp;ggiungi allo ZIP...</translation>
    </message>
    <message>
        <source>Add &amp;Encrypted...</source>
        <translation>Aggiungi &amp;cifrato...</translation>
    </message>
    <message>
        <source>Delete &amp;from ZIP...</source>
        <translation>&amp;Elimina dallo ZIP...</translation>
    </message>
    <message>
        <source>Open/&amp;View</source>
        <translation>Apri/&amp;Visualizza</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>Veri&amp;fica</translation>
    </message>
    <message>
        <source>&amp;Install...</source>
        <translation>&amp;Installa...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;iuto</translation>
    </message>
    <message>
        <source>Index...</source>
        <translation>Indice...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Informazioni...</translation>
    </message>
    <message>
        <source>Create New ZIP...</source>
        <translation>Crea un nuovo ZIP...</translation>
    </message>
    <message>
        <source>Delete ZIP...</source>
        <translation>Elimina ZIP...</translation>
    </message>
    <message>
        <source>Extract from ZIP...</source>
        <translation>Estrai dallo ZIP...</translation>
    </message>
    <message>
        <source>Add to ZIP...</source>
        <translation>Aggiungi allo ZIP...</translation>
    </message>
    <message>
        <source>Add Encrypted...</source>
        <translation>Aggiungi cifrato...</translation>
    </message>
    <message>
        <source>Delete from ZIP...</source>
        <translation>Elimina dallo ZIP...</translation>
    </message>
    <message>
        <source>Open/View</source>
        <translation>Apri/Visualizza</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Verifica</translation>
    </message>
    <message>
        <source>Install...</source>
        <translation>Installa...</translation>
    </message>
    <message>
        <source>File Name (Click on column header to sort)</source>
        <translation>Nome del file (fai clic sull&apos;intestazione per ordinare)</translation>
    </message>
    <message>
        <source>Compr Size</source>
        <translation>Dim. compr.</translation>
    </message>
    <message>
        <source>Uncmpr Size</source>
        <translation>Dim. reale</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Data/ora</translation>
    </message>
    <message>
        <source>ERROR - file is not a valid self-extracting EXE. </source>
        <translation>ERRORE - il file non è un EXE autoestraente valido. </translation>
    </message>
    <message>
        <source>ERROR - file is not a valid ZIP archive. </source>
        <translation>ERRORE - il file non è un archivio ZIP valido. </translation>
    </message>
    <message>
        <source>&amp;Recent</source>
        <translation>&amp;Recenti</translation>
    </message>
    <message>
        <source>Unable to delete : %1</source>
        <translation>Impossibile eliminare: %1</translation>
    </message>
    <message>
        <source>Unable to delete directory : %1</source>
        <translation>Impossibile eliminare la cartella: %1</translation>
    </message>
    <message>
        <source>ERROR: file not found %1.</source>
        <translation>ERRORE: file non trovato: %1.</translation>
    </message>
    <message>
        <source>ERROR - no files to open or view.</source>
        <translation>ERRORE - nessun file da aprire o visualizzare.</translation>
    </message>
    <message>
        <source>ERROR - only one file at a time can be opened or viewed.</source>
        <translation>ERRORE - si può aprire o visualizzare un solo file alla volta.</translation>
    </message>
    <message>
        <source>ERROR - unable to open or view file.</source>
        <translation>ERRORE - impossibile aprire o visualizzare il file.</translation>
    </message>
    <message>
        <source>ERROR - unable to extract or launch file.</source>
        <translation>ERRORE - impossibile estrarre o avviare il file.</translation>
    </message>
    <message>
        <source>This archive contains an INSTALL.EXE or SETUP.EXE program.<byte value="xd"/>Do you want to extract the archive into a temporary folder and<byte value="xd"/>run the installation?</source>
        <translation>Questo archivio contiene un programma INSTALL.EXE o SETUP.EXE.<byte value="xd"/>Vuoi estrarre l&apos;archivio in una cartella temporanea e<byte value="xd"/>avviare l&apos;installazione?</translation>
    </message>
    <message>
        <source>Unable to perform the installation</source>
        <translation>Impossibile eseguire l&apos;installazione</translation>
    </message>
    <message>
        <source>Full help is not yet available. Do you want to view the Tarvil information file?</source>
        <translation>La guida completa non è ancora disponibile. Vuoi vedere il file informativo di Tarvil?</translation>
    </message>
    <message>
        <source>Unable to find TARVIL.TXT.</source>
        <translation>Impossibile trovare TARVIL.TXT.</translation>
    </message>
    <message>
        <source>Clear the Tarvil temporary folder before closing?</source>
        <translation>Svuotare la cartella temporanea di Tarvil prima di chiudere?</translation>
    </message>
    <message>
        <source>This file is %1.</source>
        <translation>Questo file è %1.</translation>
    </message>
    <message>
        <source>ERROR - %1.</source>
        <translation>ERRORE - %1.</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Visualizza</translation>
    </message>
    <message>
        <source>CP857 (DOS, Turkish)</source>
        <translation>CP857 (DOS, turco)</translation>
    </message>
    <message>
        <source>CP1254 (Windows, Turkish)</source>
        <translation>CP1254 (Windows, turco)</translation>
    </message>
    <message>
        <source>CP737 (DOS, Greek)</source>
        <translation>CP737 (DOS, greco)</translation>
    </message>
    <message>
        <source>CP1253 (Windows, Greek)</source>
        <translation>CP1253 (Windows, greco)</translation>
    </message>
    <message>
        <source>KOI8-R (Unix, Russian)</source>
        <translation>KOI8-R (Unix, russo)</translation>
    </message>
    <message>
        <source>KOI8-U (Unix, Ukrainian)</source>
        <translation>KOI8-U (Unix, ucraino)</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1, Unix names as stored)</source>
        <translation>&amp;Automatica (%1, nomi Unix come memorizzati)</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: the password is wrong</source>
        <translation>%1 file cifrati sono stati saltati: la password è errata</translation>
    </message>
    <message>
        <source>%1 encrypted entries were not tested: no password was given</source>
        <translation>%1 voci cifrate non sono state verificate: non è stata data alcuna password</translation>
    </message>
    <message>
        <source>%1 encrypted entries were not tested: the password is wrong</source>
        <translation>%1 voci cifrate non sono state verificate: la password è errata</translation>
    </message>
    <message>
        <source>%1 of %2 entries are intact.</source>
        <translation>%1 voci su %2 sono integre.</translation>
    </message>
</context>
<context>
    <name>tarvil::TMsgform</name>
    <message>
        <source>Progress Information</source>
        <translation>Avanzamento</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>File progress</source>
        <translation>Avanzamento del file</translation>
    </message>
    <message>
        <source>File being manipulated</source>
        <translation>File in elaborazione</translation>
    </message>
    <message>
        <source>%1 of %2 files, %3 of %4</source>
        <translation>%1 file su %2, %3 su %4</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>%1/s, %2:%3 left</source>
        <translation>%1/s, mancano %2:%3</translation>
    </message>
</context>
</TS>
