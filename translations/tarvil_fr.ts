<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>QDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>tarvil::CommentDialog</name>
    <message>
        <source>Comment of %1</source>
        <translation>Commentaire de %1</translation>
    </message>
</context>
<context>
    <name>tarvil::Desktop</name>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>tarvil::EngineMessages</name>
    <message>
        <source>Skipped %1: the password is wrong</source>
        <translation>%1 ignoré : le mot de passe est incorrect</translation>
    </message>
    <message>
        <source>Skipped %1: it is encrypted and no password was given</source>
        <translation>%1 ignoré : il est chiffré et aucun mot de passe n&apos;a été donné</translation>
    </message>
    <message>
        <source>Skipped %1: it exists already</source>
        <translation>%1 ignoré : il existe déjà</translation>
    </message>
    <message>
        <source>%1: the disk is full</source>
        <translation>%1 : le disque est plein</translation>
    </message>
</context>
<context>
    <name>tarvil::EntryEdits</name>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Renommer...</translation>
    </message>
    <message>
        <source>New F&amp;older...</source>
        <translation>Nouveau &amp;dossier...</translation>
    </message>
    <message>
        <source>&amp;Comment...</source>
        <translation>&amp;Commentaire...</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Propriétés</translation>
    </message>
    <message>
        <source>&amp;Reread</source>
        <translation>&amp;Relire</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Commentaire</translation>
    </message>
    <message>
        <source>ERROR - select the entry to rename</source>
        <translation>ERREUR - choisissez l&apos;entrée à renommer</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>New path of the folder %1 and everything in it:</source>
        <translation>Nouveau chemin du dossier %1 et de tout son contenu :</translation>
    </message>
    <message>
        <source>New name of %1:</source>
        <translation>Nouveau nom de %1 :</translation>
    </message>
    <message>
        <source>ERROR - no archive is open</source>
        <translation>ERREUR - aucune archive n&apos;est ouverte</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Nouveau dossier</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>Nom du nouveau dossier :</translation>
    </message>
    <message>
        <source>Name of the new folder in %1:</source>
        <translation>Nom du nouveau dossier dans %1 :</translation>
    </message>
    <message>
        <source>ERROR - the comment of this archive cannot be read</source>
        <translation>ERREUR - le commentaire de cette archive est illisible</translation>
    </message>
    <message>
        <source>Text that is not plain ASCII is written in %1, as the archive&apos;s names are; the archive cannot record which encoding its comment has.</source>
        <translation>Le texte qui n&apos;est pas en ASCII simple est écrit en %1, comme les noms de l&apos;archive ; l&apos;archive ne peut pas indiquer l&apos;encodage de son commentaire.</translation>
    </message>
</context>
<context>
    <name>tarvil::EntryPasswordDialog</name>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The password is wrong. </source>
        <translation>Le mot de passe est incorrect. </translation>
    </message>
    <message>
        <source>&quot;%1&quot; is encrypted. Enter its password (Cancel skips the encrypted files):</source>
        <translation>« %1 » est chiffré. Saisissez son mot de passe (Annuler ignore les fichiers chiffrés) :</translation>
    </message>
</context>
<context>
    <name>tarvil::ExtractHere</name>
    <message>
        <source>%1 exists already.
Extract %2 into it (files that exist are kept)?
No extracts it into a new folder %3.</source>
        <translation>%1 existe déjà.
Extraire %2 dedans (les fichiers existants sont conservés) ?
Non extrait dans un nouveau dossier %3.</translation>
    </message>
</context>
<context>
    <name>tarvil::ExtractHereCommands</name>
    <message>
        <source>Extract &amp;Here</source>
        <translation>&amp;Extraire ici</translation>
    </message>
    <message>
        <source>Extr&amp;act to Folder</source>
        <translation>Extraire da&amp;ns un dossier</translation>
    </message>
    <message>
        <source>Extr&amp;act to %1/</source>
        <translation>Extraire da&amp;ns %1/</translation>
    </message>
</context>
<context>
    <name>tarvil::FileDrops</name>
    <message>
        <source>Add %1 items to %2?</source>
        <translation>Ajouter %1 éléments à %2 ?</translation>
    </message>
    <message>
        <source>No archive is open. Create a new one with these %1 items?</source>
        <translation>Aucune archive n&apos;est ouverte. En créer une nouvelle avec ces %1 éléments ?</translation>
    </message>
</context>
<context>
    <name>tarvil::FileManagerActions</name>
    <message>
        <source>Compress</source>
        <translation>Compresser</translation>
    </message>
    <message>
        <source>Extract</source>
        <translation>Extraire</translation>
    </message>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation>Fichiers ZIP (*.ZIP)</translation>
    </message>
    <message>
        <source>Extract to</source>
        <translation>Extraire vers</translation>
    </message>
    <message>
        <source>%1: ERROR - file is not a valid ZIP archive.</source>
        <translation>%1 : ERREUR - le fichier n&apos;est pas une archive ZIP valide.</translation>
    </message>
    <message>
        <source>%1: ERROR - no files to extract.</source>
        <translation>%1 : ERREUR - aucun fichier à extraire.</translation>
    </message>
    <message>
        <source>%1: ERROR - unable to create %2 (%3).</source>
        <translation>%1 : ERREUR - impossible de créer %2 (%3).</translation>
    </message>
    <message>
        <source>Extracting %1</source>
        <translation>Extraction de %1</translation>
    </message>
    <message>
        <source>%1: ERROR: unable to extract the selected file(s).</source>
        <translation>%1 : ERREUR : impossible d&apos;extraire les fichiers.</translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already</source>
        <translation>%1 fichiers ont été ignorés : ils existent déjà</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation>%1 fichiers chiffrés ont été ignorés : aucun mot de passe n&apos;a été donné</translation>
    </message>
    <message>
        <source>ERROR - %1 cannot be added to itself.</source>
        <translation>ERREUR - %1 ne peut pas être ajouté à lui-même.</translation>
    </message>
    <message>
        <source>%1 exists already. Add the files to it?</source>
        <translation>%1 existe déjà. Y ajouter les fichiers ?</translation>
    </message>
    <message>
        <source>Compressing into %1</source>
        <translation>Compression dans %1</translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation>ERREUR - impossible d&apos;ajouter les fichiers choisis à l&apos;archive.</translation>
    </message>
</context>
<context>
    <name>tarvil::FolderView</name>
    <message>
        <source>Up one folder (Backspace)</source>
        <translation>Dossier parent (Retour arrière)</translation>
    </message>
    <message>
        <source>&amp;Folders</source>
        <translation>&amp;Dossiers</translation>
    </message>
    <message>
        <source>(top)</source>
        <translation>(racine)</translation>
    </message>
</context>
<context>
    <name>tarvil::NewPasswordDialog</name>
    <message>
        <source>Encrypt Files</source>
        <translation>Chiffrer les fichiers</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Mot de passe :</translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation>&amp;Confirmer le mot de passe :</translation>
    </message>
    <message>
        <source>The passwords do not match.</source>
        <translation>Les mots de passe ne correspondent pas.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>tarvil::OpenWith</name>
    <message>
        <source>Open &amp;With</source>
        <translation>Ouvrir &amp;avec</translation>
    </message>
    <message>
        <source>(no application for this type)</source>
        <translation>(aucune application pour ce type)</translation>
    </message>
</context>
<context>
    <name>tarvil::PropertiesDialog</name>
    <message>
        <source>read-only</source>
        <translation>lecture seule</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>caché</translation>
    </message>
    <message>
        <source>system</source>
        <translation>système</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>dossier</translation>
    </message>
    <message>
        <source>archive</source>
        <translation>archive</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Properties of %1</source>
        <translation>Propriétés de %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Stored name</source>
        <translation>Nom enregistré</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <source>Packed size</source>
        <translation>Taille compressée</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Taux</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Méthode</translation>
    </message>
    <message>
        <source>%1, level %2</source>
        <translation>%1, niveau %2</translation>
    </message>
    <message>
        <source>CRC-32</source>
        <translation>CRC-32</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Chiffrement</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <source>Modified (exact)</source>
        <translation>Modifié (exact)</translation>
    </message>
    <message>
        <source>Accessed</source>
        <translation>Dernier accès</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Créé</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attributs</translation>
    </message>
    <message>
        <source>Unix mode</source>
        <translation>Mode Unix</translation>
    </message>
    <message>
        <source>Made by</source>
        <translation>Créé par</translation>
    </message>
    <message>
        <source>%1, version %2.%3</source>
        <translation>%1, version %2.%3</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Commentaire</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entrées</translation>
    </message>
    <message>
        <source>Zip64</source>
        <translation>Zip64</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>oui</translation>
    </message>
    <message>
        <source>no</source>
        <translation>non</translation>
    </message>
    <message>
        <source>Program in front</source>
        <translation>Programme en tête</translation>
    </message>
    <message>
        <source>%1 bytes (self-extracting)</source>
        <translation>%1 octets (auto-extractible)</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnu</translation>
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
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>tarvil::ReadOnlyMark</name>
    <message>
        <source>read-only: %1</source>
        <translation type="vanished">lecture seule : %1</translation>
    </message>
    <message>
        <source>read-only: a split archive</source>
        <translation>lecture seule : une archive fractionnée</translation>
    </message>
    <message>
        <source>read-only: a %1 archive</source>
        <translation>lecture seule : une archive %1</translation>
    </message>
    <message>
        <source>read-only: an %1 archive</source>
        <translation>lecture seule : une archive %1</translation>
    </message>
    <message>
        <source>read-only: an %1 image</source>
        <translation>lecture seule : une image %1</translation>
    </message>
    <message>
        <source>read-only: an %1 package</source>
        <translation>lecture seule : un paquet %1</translation>
    </message>
    <message>
        <source>Error - a %1 archive is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Erreur - une archive %1 est en lecture seule : Tarvil ne modifie que les archives ZIP (Enregistrer en ZIP en fait une)</translation>
    </message>
    <message>
        <source>Error - an %1 archive is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Erreur - une archive %1 est en lecture seule : Tarvil ne modifie que les archives ZIP (Enregistrer en ZIP en fait une)</translation>
    </message>
    <message>
        <source>Error - an %1 image is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Erreur - une image %1 est en lecture seule : Tarvil ne modifie que les archives ZIP (Enregistrer en ZIP en fait une)</translation>
    </message>
    <message>
        <source>Error - an %1 package is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Erreur - un paquet %1 est en lecture seule : Tarvil ne modifie que les archives ZIP (Enregistrer en ZIP en fait une)</translation>
    </message>
</context>
<context>
    <name>tarvil::SaveAsZip</name>
    <message>
        <source>Save as &amp;ZIP...</source>
        <translation>Enregistrer en &amp;ZIP...</translation>
    </message>
    <message>
        <source>Save as ZIP</source>
        <translation>Enregistrer en ZIP</translation>
    </message>
</context>
<context>
    <name>tarvil::SaveAsZipDialog</name>
    <message>
        <source>Save as ZIP</source>
        <translation>Enregistrer en ZIP</translation>
    </message>
    <message>
        <source>0 stores the files as they are, 9 packs them smallest</source>
        <translation>0 stocke les fichiers tels quels, 9 les compresse au plus petit</translation>
    </message>
    <message>
        <source>Compression &amp;level:</source>
        <translation>&amp;Niveau de compression :</translation>
    </message>
    <message>
        <source>none: not encrypted</source>
        <translation>aucun : non chiffré</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Mot de passe :</translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation>&amp;Confirmer le mot de passe :</translation>
    </message>
</context>
<context>
    <name>tarvil::TAboutBox</name>
    <message>
        <source>About Tarvil...</source>
        <translation>À propos de Tarvil...</translation>
    </message>
    <message>
        <source>Free ZIP manager, with its source code</source>
        <translation>Gestionnaire ZIP libre, avec son code source</translation>
    </message>
    <message>
        <source>Designed for Windows 3.1x with Win32s 1.3:</source>
        <translation>Conçu pour Windows 3.1x avec Win32s 1.3 :</translation>
    </message>
    <message>
        <source>compatible with Win9x / Win2000 / WinME</source>
        <translation>compatible avec Win9x / Win2000 / WinME</translation>
    </message>
    <message>
        <source>Copyright © the authors of
Tarvil Archive Manager</source>
        <translation>Copyright © les auteurs de
Tarvil Archive Manager</translation>
    </message>
    <message>
        <source>ZIPENG and UNZENG are built on these open-source libraries:</source>
        <translation>ZIPENG et UNZENG reposent sur ces bibliothèques libres :</translation>
    </message>
    <message>
        <source>libzip, libdeflate and zlib</source>
        <translation>libzip, libdeflate et zlib</translation>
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
        <translation>Ajouter des fichiers</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save Relative Path Information</source>
        <translation>Enregistrer les chemins relatifs</translation>
    </message>
    <message>
        <source>Save Full Path Information</source>
        <translation>Enregistrer les chemins complets</translation>
    </message>
    <message>
        <source>Select &amp;All Files</source>
        <translation>Sélectionner &amp;tous les fichiers</translation>
    </message>
    <message>
        <source>Add &amp;File(s) to List</source>
        <translation>Ajouter des &amp;fichiers</translation>
    </message>
    <message>
        <source>Add &amp;Folder to List</source>
        <translation>Ajouter un &amp;dossier</translation>
    </message>
    <message>
        <source>&amp;Sort Files Alphabetically</source>
        <translation>&amp;Trier par ordre alphabétique</translation>
    </message>
    <message>
        <source>&amp;Remove File(s) from List</source>
        <translation>&amp;Retirer de la liste</translation>
    </message>
    <message>
        <source>&amp;Clear File List</source>
        <translation>&amp;Vider la liste</translation>
    </message>
    <message>
        <source>Force 8:3 (DOS) format filenames</source>
        <translation>Forcer les noms au format 8.3 (DOS)</translation>
    </message>
    <message>
        <source>Added Files</source>
        <translation>Fichiers ajoutés</translation>
    </message>
</context>
<context>
    <name>tarvil::TExtract</name>
    <message>
        <source>Select Folder:</source>
        <translation>Choisir un dossier :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>If you type in the name of a new folder, Tarvil will create it.</source>
        <translation>Si vous tapez le nom d&apos;un nouveau dossier, Tarvil le crée.</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Recréer les dossiers</translation>
    </message>
    <message>
        <source>Overwrite Existing Files</source>
        <translation>Écraser les fichiers</translation>
    </message>
    <message>
        <source>Extract:</source>
        <translation>Extraire :</translation>
    </message>
    <message>
        <source>Convert LFNs</source>
        <translation>Convertir les noms longs</translation>
    </message>
    <message>
        <source>Selected Folder:</source>
        <translation>Dossier choisi :</translation>
    </message>
    <message>
        <source>Folders/Drives:</source>
        <translation>Dossiers/lecteurs :</translation>
    </message>
</context>
<context>
    <name>tarvil::TMainform</name>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation>Fichiers ZIP (*.ZIP)</translation>
    </message>
    <message>
        <source>ERROR - unable to delete %1 (%2).</source>
        <translation>ERREUR - impossible de supprimer %1 (%2).</translation>
    </message>
    <message>
        <source>Open Existing ZIP File</source>
        <translation>Ouvrir un fichier ZIP existant</translation>
    </message>
    <message>
        <source>Create New ZIP File</source>
        <translation>Créer un nouveau fichier ZIP</translation>
    </message>
    <message>
        <source>Overwrite Existing File (%1)?</source>
        <translation>Écraser le fichier existant (%1) ?</translation>
    </message>
    <message>
        <source>ERROR - ZIP file not found (%1).</source>
        <translation>ERREUR - fichier ZIP introuvable (%1).</translation>
    </message>
    <message>
        <source>Are you sure you want to delete: %1?</source>
        <translation>Voulez-vous vraiment supprimer : %1 ?</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>ERROR - Tarvil can only open one file at a time.</source>
        <translation>ERREUR - Tarvil n&apos;ouvre qu&apos;un fichier à la fois.</translation>
    </message>
    <message>
        <source>ERROR - Tarvil only reads ZIP or self-extracting EXE files.</source>
        <translation>ERREUR - Tarvil ne lit que les fichiers ZIP ou EXE auto-extractibles.</translation>
    </message>
    <message>
        <source>ERROR: unable to extract the selected file(s).</source>
        <translation>ERREUR : impossible d&apos;extraire les fichiers choisis.</translation>
    </message>
    <message>
        <source>The file %1 was changed. Update it in the archive?</source>
        <translation>Le fichier %1 a été modifié. Le mettre à jour dans l&apos;archive ?</translation>
    </message>
    <message>
        <source>ERROR - the archive %1 was changed since %2 was opened; the file was not updated in it.</source>
        <translation>ERREUR - l&apos;archive %1 a changé depuis l&apos;ouverture de %2 ; le fichier n&apos;y a pas été mis à jour.</translation>
    </message>
    <message>
        <source>ERROR - unable to update %1 in the archive.</source>
        <translation>ERREUR - impossible de mettre à jour %1 dans l&apos;archive.</translation>
    </message>
    <message>
        <source>ERROR - %1 is encrypted in the archive; it was not updated.</source>
        <translation>ERREUR - %1 est chiffré dans l&apos;archive ; il n&apos;a pas été mis à jour.</translation>
    </message>
    <message>
        <source>CP437 (DOS, United States)</source>
        <translation>CP437 (DOS, États-Unis)</translation>
    </message>
    <message>
        <source>CP850 (DOS, Western Europe)</source>
        <translation>CP850 (DOS, Europe occidentale)</translation>
    </message>
    <message>
        <source>CP852 (DOS, Central Europe)</source>
        <translation>CP852 (DOS, Europe centrale)</translation>
    </message>
    <message>
        <source>CP866 (DOS, Cyrillic)</source>
        <translation>CP866 (DOS, cyrillique)</translation>
    </message>
    <message>
        <source>CP1250 (Windows, Central Europe)</source>
        <translation>CP1250 (Windows, Europe centrale)</translation>
    </message>
    <message>
        <source>CP1251 (Windows, Cyrillic)</source>
        <translation>CP1251 (Windows, cyrillique)</translation>
    </message>
    <message>
        <source>CP1252 (Windows, Western Europe)</source>
        <translation>CP1252 (Windows, Europe occidentale)</translation>
    </message>
    <message>
        <source>CP932 (Japanese, Shift-JIS)</source>
        <translation>CP932 (japonais, Shift-JIS)</translation>
    </message>
    <message>
        <source>CP936 (Simplified Chinese, GBK)</source>
        <translation>CP936 (chinois simplifié, GBK)</translation>
    </message>
    <message>
        <source>CP949 (Korean)</source>
        <translation>CP949 (coréen)</translation>
    </message>
    <message>
        <source>CP950 (Traditional Chinese, Big5)</source>
        <translation>CP950 (chinois traditionnel, Big5)</translation>
    </message>
    <message>
        <source>Name &amp;Encoding</source>
        <translation>&amp;Encodage des noms</translation>
    </message>
    <message>
        <source>&amp;Automatic</source>
        <translation>&amp;Automatique</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1)</source>
        <translation>&amp;Automatique (%1)</translation>
    </message>
    <message>
        <source>ERROR - you must open a zip file first.</source>
        <translation>ERREUR - vous devez d&apos;abord ouvrir un fichier zip.</translation>
    </message>
    <message>
        <source>ERROR - no files selected.</source>
        <translation>ERREUR - aucun fichier sélectionné.</translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation>ERREUR - impossible d&apos;ajouter les fichiers choisis à l&apos;archive.</translation>
    </message>
    <message>
        <source>%1 files have been added</source>
        <translation>%1 fichiers ont été ajoutés</translation>
    </message>
    <message>
        <source>ERROR - file not found (%1).</source>
        <translation>ERREUR - fichier introuvable (%1).</translation>
    </message>
    <message>
        <source>ERROR - no files to extract.</source>
        <translation>ERREUR - aucun fichier à extraire.</translation>
    </message>
    <message>
        <source>%1 files have been extracted</source>
        <translation>%1 fichiers ont été extraits</translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already and &quot;Overwrite Existing Files&quot; is off</source>
        <translation>%1 fichiers ont été ignorés : ils existent déjà et « Écraser les fichiers » est désactivé</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation>%1 fichiers chiffrés ont été ignorés : aucun mot de passe n&apos;a été donné</translation>
    </message>
    <message>
        <source>ERROR - no files to delete.</source>
        <translation>ERREUR - aucun fichier à supprimer.</translation>
    </message>
    <message>
        <source>Delete selected files from: %1?</source>
        <translation>Supprimer les fichiers choisis de : %1 ?</translation>
    </message>
    <message>
        <source>ERROR: unable to delete selected file(s).</source>
        <translation>ERREUR : impossible de supprimer les fichiers choisis.</translation>
    </message>
    <message>
        <source>%1 files were Deleted</source>
        <translation>%1 fichiers ont été supprimés</translation>
    </message>
    <message>
        <source>ERROR - no files to test.</source>
        <translation>ERREUR - aucun fichier à tester.</translation>
    </message>
    <message>
        <source>ERROR: unable to test the archive.</source>
        <translation>ERREUR : impossible de tester l&apos;archive.</translation>
    </message>
    <message>
        <source>All %1 entries are intact.</source>
        <translation>Les %1 entrées sont toutes intactes.</translation>
    </message>
    <message>
        <source>%1 of %2 entries failed the test:</source>
        <translation>%1 entrées sur %2 ont échoué au test :</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... et %1 autres</translation>
    </message>
    <message>
        <source>The test stopped after %1 of %2 entries.</source>
        <translation>Le test s&apos;est arrêté après %1 entrées sur %2.</translation>
    </message>
    <message>
        <source>Error Message from Zip Engine: %1</source>
        <translation>Message d&apos;erreur du moteur Zip : %1</translation>
    </message>
    <message>
        <source>Part of a name, or a pattern such as *.txt (Esc closes)</source>
        <translation>Partie d&apos;un nom, ou un motif comme *.txt (Échap ferme)</translation>
    </message>
    <message>
        <source>Fi&amp;nd...</source>
        <translation>Rec&amp;hercher...</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quit.</translation>
    </message>
    <message>
        <source>Close Tarvil</source>
        <translation>Fermer Tarvil</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouv.</translation>
    </message>
    <message>
        <source>Create new ZIP</source>
        <translation>Créer un ZIP</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open existing ZIP</source>
        <translation>Ouvrir un ZIP existant</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Delete selected ZIP</source>
        <translation>Supprimer le ZIP choisi</translation>
    </message>
    <message>
        <source>Extr.</source>
        <translation>Extr.</translation>
    </message>
    <message>
        <source>Extract file(s) from ZIP</source>
        <translation>Extraire des fichiers du ZIP</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajout.</translation>
    </message>
    <message>
        <source>Add file(s) to ZIP</source>
        <translation>Ajouter des fichiers au ZIP</translation>
    </message>
    <message>
        <source>Del.</source>
        <translation>Suppr.</translation>
    </message>
    <message>
        <source>Delete file(s) from ZIP</source>
        <translation>Supprimer des fichiers du ZIP</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Voir</translation>
    </message>
    <message>
        <source>Open/View selected file</source>
        <translation>Ouvrir/afficher le fichier choisi</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Install.</translation>
    </message>
    <message>
        <source>Run installation from within ZIP</source>
        <translation>Lancer l&apos;installation contenue dans le ZIP</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Tarvil Help</source>
        <translation>Aide de Tarvil</translation>
    </message>
    <message>
        <source>ZIP File:</source>
        <translation>Fichier ZIP :</translation>
    </message>
    <message>
        <source>files</source>
        <translation>fichiers</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;New ZIP...</source>
        <translation>&amp;Nouveau ZIP...</translation>
    </message>
    <message>
        <source>&amp;Open ZIP...</source>
        <translation>&amp;Ouvrir un ZIP...</translation>
    </message>
    <message>
        <source>&amp;Delete ZIP...</source>
        <translation>&amp;Supprimer le ZIP...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>&amp;Actions</translation>
    </message>
    <message>
        <source>E&amp;xtract from ZIP...</source>
        <translation>E&amp;xtraire du ZIP...</translation>
    </message>
    <message>
        <source>A&amp;dd to ZIP...</source>
        <translation>A&amp;jouter au ZIP...</translation>
    </message>
    <message>
        <source>Add &amp;Encrypted...</source>
        <translation>Ajouter &amp;chiffré...</translation>
    </message>
    <message>
        <source>Delete &amp;from ZIP...</source>
        <translation>&amp;Supprimer du ZIP...</translation>
    </message>
    <message>
        <source>Open/&amp;View</source>
        <translation>Ouvrir/&amp;Afficher</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Tester</translation>
    </message>
    <message>
        <source>&amp;Install...</source>
        <translation>&amp;Installer...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;ide</translation>
    </message>
    <message>
        <source>Index...</source>
        <translation>Sommaire...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
    <message>
        <source>Create New ZIP...</source>
        <translation>Créer un nouveau ZIP...</translation>
    </message>
    <message>
        <source>Delete ZIP...</source>
        <translation>Supprimer le ZIP...</translation>
    </message>
    <message>
        <source>Extract from ZIP...</source>
        <translation>Extraire du ZIP...</translation>
    </message>
    <message>
        <source>Add to ZIP...</source>
        <translation>Ajouter au ZIP...</translation>
    </message>
    <message>
        <source>Add Encrypted...</source>
        <translation>Ajouter chiffré...</translation>
    </message>
    <message>
        <source>Delete from ZIP...</source>
        <translation>Supprimer du ZIP...</translation>
    </message>
    <message>
        <source>Open/View</source>
        <translation>Ouvrir/Afficher</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>Install...</source>
        <translation>Installer...</translation>
    </message>
    <message>
        <source>File Name (Click on column header to sort)</source>
        <translation>Nom du fichier (cliquer sur l&apos;en-tête pour trier)</translation>
    </message>
    <message>
        <source>Compr Size</source>
        <translation>Taille compr.</translation>
    </message>
    <message>
        <source>Uncmpr Size</source>
        <translation>Taille réelle</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Date/heure</translation>
    </message>
    <message>
        <source>ERROR - file is not a valid self-extracting EXE. </source>
        <translation>ERREUR - le fichier n&apos;est pas un EXE auto-extractible valide. </translation>
    </message>
    <message>
        <source>ERROR - file is not a valid ZIP archive. </source>
        <translation>ERREUR - le fichier n&apos;est pas une archive ZIP valide. </translation>
    </message>
    <message>
        <source>&amp;Recent</source>
        <translation>Fichiers &amp;récents</translation>
    </message>
    <message>
        <source>Unable to delete : %1</source>
        <translation>Suppression impossible : %1</translation>
    </message>
    <message>
        <source>Unable to delete directory : %1</source>
        <translation>Impossible de supprimer le dossier : %1</translation>
    </message>
    <message>
        <source>ERROR: file not found %1.</source>
        <translation>ERREUR : fichier introuvable : %1.</translation>
    </message>
    <message>
        <source>ERROR - no files to open or view.</source>
        <translation>ERREUR - aucun fichier à ouvrir ou afficher.</translation>
    </message>
    <message>
        <source>ERROR - only one file at a time can be opened or viewed.</source>
        <translation>ERREUR - un seul fichier à la fois peut être ouvert ou affiché.</translation>
    </message>
    <message>
        <source>ERROR - unable to open or view file.</source>
        <translation>ERREUR - impossible d&apos;ouvrir ou d&apos;afficher le fichier.</translation>
    </message>
    <message>
        <source>ERROR - unable to extract or launch file.</source>
        <translation>ERREUR - impossible d&apos;extraire ou de lancer le fichier.</translation>
    </message>
    <message>
        <source>This archive contains an INSTALL.EXE or SETUP.EXE program.<byte value="xd"/>Do you want to extract the archive into a temporary folder and<byte value="xd"/>run the installation?</source>
        <translation>Cette archive contient un programme INSTALL.EXE ou SETUP.EXE.<byte value="xd"/>Voulez-vous extraire l&apos;archive dans un dossier temporaire et<byte value="xd"/>lancer l&apos;installation ?</translation>
    </message>
    <message>
        <source>Unable to perform the installation</source>
        <translation>Impossible d&apos;effectuer l&apos;installation</translation>
    </message>
    <message>
        <source>Full help is not yet available. Do you want to view the Tarvil information file?</source>
        <translation>L&apos;aide complète n&apos;est pas encore disponible. Voulez-vous afficher le fichier d&apos;information de Tarvil ?</translation>
    </message>
    <message>
        <source>Unable to find TARVIL.TXT.</source>
        <translation>TARVIL.TXT est introuvable.</translation>
    </message>
    <message>
        <source>Clear the Tarvil temporary folder before closing?</source>
        <translation>Vider le dossier temporaire de Tarvil avant de fermer ?</translation>
    </message>
    <message>
        <source>This file is %1.</source>
        <translation>Ce fichier est %1.</translation>
    </message>
    <message>
        <source>ERROR - %1.</source>
        <translation>ERREUR - %1.</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Affic&amp;hage</translation>
    </message>
    <message>
        <source>CP857 (DOS, Turkish)</source>
        <translation>CP857 (DOS, turc)</translation>
    </message>
    <message>
        <source>CP1254 (Windows, Turkish)</source>
        <translation>CP1254 (Windows, turc)</translation>
    </message>
    <message>
        <source>CP737 (DOS, Greek)</source>
        <translation>CP737 (DOS, grec)</translation>
    </message>
    <message>
        <source>CP1253 (Windows, Greek)</source>
        <translation>CP1253 (Windows, grec)</translation>
    </message>
    <message>
        <source>KOI8-R (Unix, Russian)</source>
        <translation>KOI8-R (Unix, russe)</translation>
    </message>
    <message>
        <source>KOI8-U (Unix, Ukrainian)</source>
        <translation>KOI8-U (Unix, ukrainien)</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1, Unix names as stored)</source>
        <translation>&amp;Automatique (%1, noms Unix tels qu’enregistrés)</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: the password is wrong</source>
        <translation>%1 fichiers chiffrés ont été ignorés : le mot de passe est incorrect</translation>
    </message>
    <message>
        <source>%1 encrypted entries were not tested: no password was given</source>
        <translation>%1 entrées chiffrées n&apos;ont pas été testées : aucun mot de passe n&apos;a été donné</translation>
    </message>
    <message>
        <source>%1 encrypted entries were not tested: the password is wrong</source>
        <translation>%1 entrées chiffrées n&apos;ont pas été testées : le mot de passe est incorrect</translation>
    </message>
    <message>
        <source>%1 of %2 entries are intact.</source>
        <translation>%1 entrées sur %2 sont intactes.</translation>
    </message>
</context>
<context>
    <name>tarvil::TMsgform</name>
    <message>
        <source>Progress Information</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>File progress</source>
        <translation>Progression du fichier</translation>
    </message>
    <message>
        <source>File being manipulated</source>
        <translation>Fichier en cours de traitement</translation>
    </message>
    <message>
        <source>%1 of %2 files, %3 of %4</source>
        <translation>%1 fichiers sur %2, %3 sur %4</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>%1/s, %2:%3 left</source>
        <translation>%1/s, reste %2:%3</translation>
    </message>
</context>
</TS>
