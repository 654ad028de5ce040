<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>tarvil::Desktop</name>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvil::QtDesktop</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvil::TAboutBox</name>
    <message>
        <source>About Tarvil...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvil Archive Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free ZIP manager, with its source code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Designed for Windows 3.1x with Win32s 1.3:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>compatible with Win9x / Win2000 / WinME</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright © the authors of
Tarvil Archive Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZIPENG and UNZENG are built on these open-source libraries:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>libzip, libdeflate and zlib</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvil::TAddForm</name>
    <message>
        <source>Add Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Relative Path Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Full Path Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;File(s) to List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;Folder to List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sort Files Alphabetically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove File(s) from List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clear File List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force 8:3 (DOS) format filenames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added Files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvil::TExtract</name>
    <message>
        <source>Select Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you type in the name of a new folder, Tarvil will create it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite Existing Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert LFNs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folders/Drives:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvil::TMainform</name>
    <message>
        <source>Tarvil Archive Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - unable to delete %1 (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Existing ZIP File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New ZIP File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite Existing File (%1)?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - ZIP file not found (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete: %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - Tarvil can only open one file at a time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - Tarvil only reads ZIP or self-extracting EXE files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR: unable to extract the selected file(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 was changed. Update it in the archive?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - the archive %1 was changed since %2 was opened; the file was not updated in it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - unable to update %1 in the archive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - %1 is encrypted in the archive; it was not updated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CP437 (DOS, United States)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CP850 (DOS, Western Europe)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CP852 (DOS, Central Europe)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CP866 (DOS, Cyrillic)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CP1250 (Windows, Central Europe)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CP1251 (Windows, Cyrillic)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CP1252 (Windows, Western Europe)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CP932 (Japanese, Shift-JIS)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CP936 (Simplified Chinese, GBK)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CP949 (Korean)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CP950 (Traditional Chinese, Big5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name &amp;Encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Automatic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Automatic (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - you must open a zip file first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - no files selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files have been added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - file not found (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - no files to extract.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files have been extracted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already and &quot;Overwrite Existing Files&quot; is off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - no files to delete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete selected files from: %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR: unable to delete selected file(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files were Deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - no files to test.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR: unable to test the archive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All %1 entries are intact.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 entries failed the test:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test stopped after %1 of %2 entries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Message from Zip Engine: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part of a name, or a pattern such as *.txt (Esc closes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fi&amp;nd...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Tarvil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create new ZIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open existing ZIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete selected ZIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract file(s) from ZIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add file(s) to ZIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete file(s) from ZIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open/View selected file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run installation from within ZIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvil Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZIP File:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New ZIP...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open ZIP...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete ZIP...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xtract from ZIP...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;dd to ZIP...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;Encrypted...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete &amp;from ZIP...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open/&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Install...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New ZIP...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete ZIP...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract from ZIP...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to ZIP...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Encrypted...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete from ZIP...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open/View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name (Click on column header to sort)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compr Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uncmpr Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - file is not a valid self-extracting EXE. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - file is not a valid ZIP archive. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to delete : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to delete directory : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR: file not found %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - no files to open or view.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - only one file at a time can be opened or viewed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - unable to open or view file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - unable to extract or launch file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This archive contains an INSTALL.EXE or SETUP.EXE program.<byte value="xd"/>Do you want to extract the archive into a temporary folder and<byte value="xd"/>run the installation?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to perform the installation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full help is not yet available. Do you want to view the Tarvil information file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to find TARVIL.TXT.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the Tarvil temporary folder before closing?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR - %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvil::TMsgform</name>
    <message>
        <source>Progress Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File being manipulated</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvil::TNewPasswordForm</name>
    <message>
        <source>Encrypt Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The passwords do not match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvil::TPasswordForm</name>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is wrong. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is encrypted. Enter its password (Cancel skips the encrypted files):</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
