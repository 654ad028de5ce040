<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>QDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>tarvil::CommentDialog</name>
    <message>
        <source>Comment of %1</source>
        <translation>%1 のコメント</translation>
    </message>
</context>
<context>
    <name>tarvil::Desktop</name>
    <message>
        <source>Unknown error</source>
        <translation>不明なエラー</translation>
    </message>
</context>
<context>
    <name>tarvil::EngineMessages</name>
    <message>
        <source>Skipped %1: the password is wrong</source>
        <translation>%1 をスキップしました: パスワードが違います</translation>
    </message>
    <message>
        <source>Skipped %1: it is encrypted and no password was given</source>
        <translation>%1 をスキップしました: 暗号化されていて、パスワードが入力されませんでした</translation>
    </message>
    <message>
        <source>Skipped %1: it exists already</source>
        <translation>%1 をスキップしました: すでに存在します</translation>
    </message>
    <message>
        <source>%1: the disk is full</source>
        <translation>%1: ディスクがいっぱいです</translation>
    </message>
</context>
<context>
    <name>tarvil::EntryEdits</name>
    <message>
        <source>&amp;Rename...</source>
        <translation>名前の変更(&amp;R)...</translation>
    </message>
    <message>
        <source>New F&amp;older...</source>
        <translation>新しいフォルダー(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Comment...</source>
        <translation>コメント(&amp;C)...</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>プロパティ(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Reread</source>
        <translation>再読み込み(&amp;R)</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>すべて選択(&amp;A)</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>コメント</translation>
    </message>
    <message>
        <source>ERROR - select the entry to rename</source>
        <translation>エラー - 名前を変更するエントリを選択してください</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前の変更</translation>
    </message>
    <message>
        <source>New path of the folder %1 and everything in it:</source>
        <translation>フォルダー %1 とその中身すべての新しいパス:</translation>
    </message>
    <message>
        <source>New name of %1:</source>
        <translation>%1 の新しい名前:</translation>
    </message>
    <message>
        <source>ERROR - no archive is open</source>
        <translation>エラー - アーカイブが開かれていません</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>新しいフォルダー</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>新しいフォルダーの名前:</translation>
    </message>
    <message>
        <source>Name of the new folder in %1:</source>
        <translation>%1 内の新しいフォルダーの名前:</translation>
    </message>
    <message>
        <source>ERROR - the comment of this archive cannot be read</source>
        <translation>エラー - このアーカイブのコメントを読み取れません</translation>
    </message>
    <message>
        <source>Text that is not plain ASCII is written in %1, as the archive&apos;s names are; the archive cannot record which encoding its comment has.</source>
        <translation>ASCII だけでないテキストは、アーカイブの名前と同じく %1 で書き込まれます。アーカイブはコメントのエンコーディングを記録できません。</translation>
    </message>
</context>
<context>
    <name>tarvil::EntryPasswordDialog</name>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>The password is wrong. </source>
        <translation>パスワードが違います。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is encrypted. Enter its password (Cancel skips the encrypted files):</source>
        <translation>「%1」は暗号化されています。パスワードを入力してください (キャンセルすると暗号化ファイルをスキップします):</translation>
    </message>
</context>
<context>
    <name>tarvil::ExtractHere</name>
    <message>
        <source>%1 exists already.
Extract %2 into it (files that exist are kept)?
No extracts it into a new folder %3.</source>
        <translation>%1 はすでに存在します。
%2 をその中に展開しますか (既存のファイルはそのまま残ります)?
「いいえ」で新しいフォルダー %3 に展開します。</translation>
    </message>
</context>
<context>
    <name>tarvil::ExtractHereCommands</name>
    <message>
        <source>Extract &amp;Here</source>
        <translation>ここに展開(&amp;H)</translation>
    </message>
    <message>
        <source>Extr&amp;act to Folder</source>
        <translation>フォルダーに展開(&amp;A)</translation>
    </message>
    <message>
        <source>Extr&amp;act to %1/</source>
        <translation>%1/ に展開(&amp;A)</translation>
    </message>
</context>
<context>
    <name>tarvil::FileDrops</name>
    <message>
        <source>Add %1 items to %2?</source>
        <translation>%1 個の項目を %2 に追加しますか?</translation>
    </message>
    <message>
        <source>No archive is open. Create a new one with these %1 items?</source>
        <translation>アーカイブが開かれていません。これらの %1 個の項目で新しいアーカイブを作成しますか?</translation>
    </message>
</context>
<context>
    <name>tarvil::FileManagerActions</name>
    <message>
        <source>Compress</source>
        <translation>圧縮</translation>
    </message>
    <message>
        <source>Extract</source>
        <translation>展開</translation>
    </message>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation>ZIP ファイル (*.ZIP)</translation>
    </message>
    <message>
        <source>Extract to</source>
        <translation>展開先</translation>
    </message>
    <message>
        <source>%1: ERROR - file is not a valid ZIP archive.</source>
        <translation>%1: エラー - 有効な ZIP アーカイブではありません。</translation>
    </message>
    <message>
        <source>%1: ERROR - no files to extract.</source>
        <translation>%1: エラー - 展開するファイルがありません。</translation>
    </message>
    <message>
        <source>%1: ERROR - unable to create %2 (%3).</source>
        <translation>%1: エラー - %2 を作成できません (%3)。</translation>
    </message>
    <message>
        <source>Extracting %1</source>
        <translation>%1 を展開中</translation>
    </message>
    <message>
        <source>%1: ERROR: unable to extract the selected file(s).</source>
        <translation>%1: エラー: ファイルを展開できません。</translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already</source>
        <translation>%1 個のファイルをスキップしました: すでに存在します</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation>暗号化された %1 個のファイルをスキップしました: パスワードが入力されませんでした</translation>
    </message>
    <message>
        <source>ERROR - %1 cannot be added to itself.</source>
        <translation>エラー - %1 をそれ自身に追加することはできません。</translation>
    </message>
    <message>
        <source>%1 exists already. Add the files to it?</source>
        <translation>%1 はすでに存在します。ファイルを追加しますか?</translation>
    </message>
    <message>
        <source>Compressing into %1</source>
        <translation>%1 に圧縮中</translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation>エラー - 選択したファイルを現在のアーカイブに追加できません。</translation>
    </message>
</context>
<context>
    <name>tarvil::FolderView</name>
    <message>
        <source>Up one folder (Backspace)</source>
        <translation>1 つ上のフォルダー (Backspace)</translation>
    </message>
    <message>
        <source>&amp;Folders</source>
        <translation>フォルダー(&amp;F)</translation>
    </message>
    <message>
        <source>(top)</source>
        <translation>(最上位)</translation>
    </message>
</context>
<context>
    <name>tarvil::NewPasswordDialog</name>
    <message>
        <source>Encrypt Files</source>
        <translation>ファイルの暗号化</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>パスワード(&amp;P):</translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation>パスワードの確認(&amp;C):</translation>
    </message>
    <message>
        <source>The passwords do not match.</source>
        <translation>パスワードが一致しません。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>tarvil::OpenWith</name>
    <message>
        <source>Open &amp;With</source>
        <translation>プログラムから開く(&amp;W)</translation>
    </message>
    <message>
        <source>(no application for this type)</source>
        <translation>(この種類を開くアプリケーションはありません)</translation>
    </message>
</context>
<context>
    <name>tarvil::PropertiesDialog</name>
    <message>
        <source>read-only</source>
        <translation>読み取り専用</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>隠しファイル</translation>
    </message>
    <message>
        <source>system</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>フォルダー</translation>
    </message>
    <message>
        <source>archive</source>
        <translation>アーカイブ</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>エントリ</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>アーカイブ</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Properties of %1</source>
        <translation>%1 のプロパティ</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Stored name</source>
        <translation>格納名</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 バイト</translation>
    </message>
    <message>
        <source>Packed size</source>
        <translation>圧縮サイズ</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>圧縮率</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>方式</translation>
    </message>
    <message>
        <source>%1, level %2</source>
        <translation>%1、レベル %2</translation>
    </message>
    <message>
        <source>CRC-32</source>
        <translation>CRC-32</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>暗号化</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>更新日時</translation>
    </message>
    <message>
        <source>Modified (exact)</source>
        <translation>更新日時 (正確)</translation>
    </message>
    <message>
        <source>Accessed</source>
        <translation>アクセス日時</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>作成日時</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Unix mode</source>
        <translation>Unix モード</translation>
    </message>
    <message>
        <source>Made by</source>
        <translation>作成元</translation>
    </message>
    <message>
        <source>%1, version %2.%3</source>
        <translation>%1、バージョン %2.%3</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>コメント</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>エントリ数</translation>
    </message>
    <message>
        <source>Zip64</source>
        <translation>Zip64</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>no</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Program in front</source>
        <translation>先頭のプログラム</translation>
    </message>
    <message>
        <source>%1 bytes (self-extracting)</source>
        <translation>%1 バイト (自己解凍形式)</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>形式</translation>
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
        <translation>確認</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>はい(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>いいえ(&amp;N)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>tarvil::ReadOnlyMark</name>
    <message>
        <source>read-only: %1</source>
        <translation type="vanished">読み取り専用: %1</translation>
    </message>
    <message>
        <source>read-only: a split archive</source>
        <translation>読み取り専用: 分割アーカイブ</translation>
    </message>
    <message>
        <source>read-only: a %1 archive</source>
        <translation>読み取り専用: %1 アーカイブ</translation>
    </message>
    <message>
        <source>read-only: an %1 archive</source>
        <translation>読み取り専用: %1 アーカイブ</translation>
    </message>
    <message>
        <source>read-only: an %1 image</source>
        <translation>読み取り専用: %1 イメージ</translation>
    </message>
    <message>
        <source>read-only: an %1 package</source>
        <translation>読み取り専用: %1 パッケージ</translation>
    </message>
    <message>
        <source>Error - a %1 archive is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>エラー - %1 アーカイブは読み取り専用です: Tarvil が変更するのは ZIP アーカイブだけです (「ZIP として保存」で ZIP を作れます)</translation>
    </message>
    <message>
        <source>Error - an %1 archive is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>エラー - %1 アーカイブは読み取り専用です: Tarvil が変更するのは ZIP アーカイブだけです (「ZIP として保存」で ZIP を作れます)</translation>
    </message>
    <message>
        <source>Error - an %1 image is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>エラー - %1 イメージは読み取り専用です: Tarvil が変更するのは ZIP アーカイブだけです (「ZIP として保存」で ZIP を作れます)</translation>
    </message>
    <message>
        <source>Error - an %1 package is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>エラー - %1 パッケージは読み取り専用です: Tarvil が変更するのは ZIP アーカイブだけです (「ZIP として保存」で ZIP を作れます)</translation>
    </message>
</context>
<context>
    <name>tarvil::SaveAsZip</name>
    <message>
        <source>Save as &amp;ZIP...</source>
        <translation>ZIP として保存(&amp;Z)...</translation>
    </message>
    <message>
        <source>Save as ZIP</source>
        <translation>ZIP として保存</translation>
    </message>
</context>
<context>
    <name>tarvil::SaveAsZipDialog</name>
    <message>
        <source>Save as ZIP</source>
        <translation>ZIP として保存</translation>
    </message>
    <message>
        <source>0 stores the files as they are, 9 packs them smallest</source>
        <translation>0 はファイルをそのまま格納、9 は最小に圧縮</translation>
    </message>
    <message>
        <source>Compression &amp;level:</source>
        <translation>圧縮レベル(&amp;L):</translation>
    </message>
    <message>
        <source>none: not encrypted</source>
        <translation>なし: 暗号化しない</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>パスワード(&amp;P):</translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation>パスワードの確認(&amp;C):</translation>
    </message>
</context>
<context>
    <name>tarvil::TAboutBox</name>
    <message>
        <source>About Tarvil...</source>
        <translation>Tarvil について...</translation>
    </message>
    <message>
        <source>Free ZIP manager, with its source code</source>
        <translation>ソースコード付きのフリーな ZIP マネージャー</translation>
    </message>
    <message>
        <source>Designed for Windows 3.1x with Win32s 1.3:</source>
        <translation>Win32s 1.3 を備えた Windows 3.1x 向けに設計:</translation>
    </message>
    <message>
        <source>compatible with Win9x / Win2000 / WinME</source>
        <translation>Win9x / Win2000 / WinME 互換</translation>
    </message>
    <message>
        <source>Copyright © the authors of
Tarvil Archive Manager</source>
        <translation>Copyright ©
Tarvil Archive Manager の作者</translation>
    </message>
    <message>
        <source>ZIPENG and UNZENG are built on these open-source libraries:</source>
        <translation>ZIPENG と UNZENG は次のオープンソースライブラリで作られています:</translation>
    </message>
    <message>
        <source>libzip, libdeflate and zlib</source>
        <translation>libzip、libdeflate、zlib</translation>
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
        <translation>ファイルの追加</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Save Relative Path Information</source>
        <translation>相対パスを保存</translation>
    </message>
    <message>
        <source>Save Full Path Information</source>
        <translation>完全パスを保存</translation>
    </message>
    <message>
        <source>Select &amp;All Files</source>
        <translation>すべてのファイルを選択(&amp;A)</translation>
    </message>
    <message>
        <source>Add &amp;File(s) to List</source>
        <translation>ファイルを一覧に追加(&amp;F)</translation>
    </message>
    <message>
        <source>Add &amp;Folder to List</source>
        <translation>フォルダーを一覧に追加(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Sort Files Alphabetically</source>
        <translation>名前順に並べ替え(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Remove File(s) from List</source>
        <translation>一覧から削除(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Clear File List</source>
        <translation>一覧をクリア(&amp;C)</translation>
    </message>
    <message>
        <source>Force 8:3 (DOS) format filenames</source>
        <translation>8.3 形式 (DOS) のファイル名にする</translation>
    </message>
    <message>
        <source>Added Files</source>
        <translation>追加するファイル</translation>
    </message>
</context>
<context>
    <name>tarvil::TExtract</name>
    <message>
        <source>Select Folder:</source>
        <translation>フォルダーの選択:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>If you type in the name of a new folder, Tarvil will create it.</source>
        <translation>新しいフォルダーの名前を入力すると、Tarvil が作成します。</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>フォルダーを展開</translation>
    </message>
    <message>
        <source>Overwrite Existing Files</source>
        <translation>既存のファイルを上書き</translation>
    </message>
    <message>
        <source>Extract:</source>
        <translation>展開:</translation>
    </message>
    <message>
        <source>Convert LFNs</source>
        <translation>長い名前を変換</translation>
    </message>
    <message>
        <source>Selected Folder:</source>
        <translation>選択したフォルダー:</translation>
    </message>
    <message>
        <source>Folders/Drives:</source>
        <translation>フォルダー/ドライブ:</translation>
    </message>
</context>
<context>
    <name>tarvil::TMainform</name>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation>ZIP ファイル (*.ZIP)</translation>
    </message>
    <message>
        <source>ERROR - unable to delete %1 (%2).</source>
        <translation>エラー - %1 を削除できません (%2)。</translation>
    </message>
    <message>
        <source>Open Existing ZIP File</source>
        <translation>既存の ZIP ファイルを開く</translation>
    </message>
    <message>
        <source>Create New ZIP File</source>
        <translation>新しい ZIP ファイルを作成</translation>
    </message>
    <message>
        <source>Overwrite Existing File (%1)?</source>
        <translation>既存のファイルを上書きしますか (%1)?</translation>
    </message>
    <message>
        <source>ERROR - ZIP file not found (%1).</source>
        <translation>エラー - ZIP ファイルが見つかりません (%1)。</translation>
    </message>
    <message>
        <source>Are you sure you want to delete: %1?</source>
        <translation>本当に削除しますか: %1?</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>ERROR - Tarvil can only open one file at a time.</source>
        <translation>エラー - Tarvil が一度に開けるファイルは 1 つだけです。</translation>
    </message>
    <message>
        <source>ERROR - Tarvil only reads ZIP or self-extracting EXE files.</source>
        <translation>エラー - Tarvil が読めるのは ZIP ファイルと自己解凍形式の EXE ファイルだけです。</translation>
    </message>
    <message>
        <source>ERROR: unable to extract the selected file(s).</source>
        <translation>エラー: 選択したファイルを展開できません。</translation>
    </message>
    <message>
        <source>The file %1 was changed. Update it in the archive?</source>
        <translation>ファイル %1 が変更されました。アーカイブ内で更新しますか?</translation>
    </message>
    <message>
        <source>ERROR - the archive %1 was changed since %2 was opened; the file was not updated in it.</source>
        <translation>エラー - %2 を開いた後にアーカイブ %1 が変更されたため、ファイルは更新されませんでした。</translation>
    </message>
    <message>
        <source>ERROR - unable to update %1 in the archive.</source>
        <translation>エラー - アーカイブ内の %1 を更新できません。</translation>
    </message>
    <message>
        <source>ERROR - %1 is encrypted in the archive; it was not updated.</source>
        <translation>エラー - %1 はアーカイブ内で暗号化されているため、更新されませんでした。</translation>
    </message>
    <message>
        <source>CP437 (DOS, United States)</source>
        <translation>CP437 (DOS、米国)</translation>
    </message>
    <message>
        <source>CP850 (DOS, Western Europe)</source>
        <translation>CP850 (DOS、西ヨーロッパ)</translation>
    </message>
    <message>
        <source>CP852 (DOS, Central Europe)</source>
        <translation>CP852 (DOS、中央ヨーロッパ)</translation>
    </message>
    <message>
        <source>CP866 (DOS, Cyrillic)</source>
        <translation>CP866 (DOS、キリル文字)</translation>
    </message>
    <message>
        <source>CP1250 (Windows, Central Europe)</source>
        <translation>CP1250 (Windows、中央ヨーロッパ)</translation>
    </message>
    <message>
        <source>CP1251 (Windows, Cyrillic)</source>
        <translation>CP1251 (Windows、キリル文字)</translation>
    </message>
    <message>
        <source>CP1252 (Windows, Western Europe)</source>
        <translation>CP1252 (Windows、西ヨーロッパ)</translation>
    </message>
    <message>
        <source>CP932 (Japanese, Shift-JIS)</source>
        <translation>CP932 (日本語、Shift-JIS)</translation>
    </message>
    <message>
        <source>CP936 (Simplified Chinese, GBK)</source>
        <translation>CP936 (簡体字中国語、GBK)</translation>
    </message>
    <message>
        <source>CP949 (Korean)</source>
        <translation>CP949 (韓国語)</translation>
    </message>
    <message>
        <source>CP950 (Traditional Chinese, Big5)</source>
        <translation>CP950 (繁体字中国語、Big5)</translation>
    </message>
    <message>
        <source>Name &amp;Encoding</source>
        <translation>名前のエンコーディング(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Automatic</source>
        <translation>自動(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1)</source>
        <translation>自動(&amp;A) (%1)</translation>
    </message>
    <message>
        <source>ERROR - you must open a zip file first.</source>
        <translation>エラー - 先に ZIP ファイルを開いてください。</translation>
    </message>
    <message>
        <source>ERROR - no files selected.</source>
        <translation>エラー - ファイルが選択されていません。</translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation>エラー - 選択したファイルを現在のアーカイブに追加できません。</translation>
    </message>
    <message>
        <source>%1 files have been added</source>
        <translation>%1 個のファイルを追加しました</translation>
    </message>
    <message>
        <source>ERROR - file not found (%1).</source>
        <translation>エラー - ファイルが見つかりません (%1)。</translation>
    </message>
    <message>
        <source>ERROR - no files to extract.</source>
        <translation>エラー - 展開するファイルがありません。</translation>
    </message>
    <message>
        <source>%1 files have been extracted</source>
        <translation>%1 個のファイルを展開しました</translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already and &quot;Overwrite Existing Files&quot; is off</source>
        <translation>%1 個のファイルをスキップしました: すでに存在し、「既存のファイルを上書き」がオフです</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation>暗号化された %1 個のファイルをスキップしました: パスワードが入力されませんでした</translation>
    </message>
    <message>
        <source>ERROR - no files to delete.</source>
        <translation>エラー - 削除するファイルがありません。</translation>
    </message>
    <message>
        <source>Delete selected files from: %1?</source>
        <translation>選択したファイルを削除しますか: %1?</translation>
    </message>
    <message>
        <source>ERROR: unable to delete selected file(s).</source>
        <translation>エラー: 選択したファイルを削除できません。</translation>
    </message>
    <message>
        <source>%1 files were Deleted</source>
        <translation>%1 個のファイルを削除しました</translation>
    </message>
    <message>
        <source>ERROR - no files to test.</source>
        <translation>エラー - テストするファイルがありません。</translation>
    </message>
    <message>
        <source>ERROR: unable to test the archive.</source>
        <translation>エラー: アーカイブをテストできません。</translation>
    </message>
    <message>
        <source>All %1 entries are intact.</source>
        <translation>%1 個のエントリはすべて正常です。</translation>
    </message>
    <message>
        <source>%1 of %2 entries failed the test:</source>
        <translation>%2 個中 %1 個のエントリがテストに失敗しました:</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... ほか %1 個</translation>
    </message>
    <message>
        <source>The test stopped after %1 of %2 entries.</source>
        <translation>テストは %2 個中 %1 個のエントリの後で停止しました。</translation>
    </message>
    <message>
        <source>Error Message from Zip Engine: %1</source>
        <translation>Zip エンジンからのエラーメッセージ: %1</translation>
    </message>
    <message>
        <source>Part of a name, or a pattern such as *.txt (Esc closes)</source>
        <translation>名前の一部、または *.txt のようなパターン (Esc で閉じる)</translation>
    </message>
    <message>
        <source>Fi&amp;nd...</source>
        <translation>検索(&amp;N)...</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Close Tarvil</source>
        <translation>Tarvil を閉じる</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新規</translation>
    </message>
    <message>
        <source>Create new ZIP</source>
        <translation>新しい ZIP を作成</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Open existing ZIP</source>
        <translation>既存の ZIP を開く</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>Delete selected ZIP</source>
        <translation>選択した ZIP を削除</translation>
    </message>
    <message>
        <source>Extr.</source>
        <translation>展開</translation>
    </message>
    <message>
        <source>Extract file(s) from ZIP</source>
        <translation>ZIP からファイルを展開</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Add file(s) to ZIP</source>
        <translation>ZIP にファイルを追加</translation>
    </message>
    <message>
        <source>Del.</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Delete file(s) from ZIP</source>
        <translation>ZIP からファイルを削除</translation>
    </message>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Open/View selected file</source>
        <translation>選択したファイルを開く/表示</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>導入</translation>
    </message>
    <message>
        <source>Run installation from within ZIP</source>
        <translation>ZIP 内のインストールを実行</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Tarvil Help</source>
        <translation>Tarvil ヘルプ</translation>
    </message>
    <message>
        <source>ZIP File:</source>
        <translation>ZIP ファイル:</translation>
    </message>
    <message>
        <source>files</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;New ZIP...</source>
        <translation>新しい ZIP(&amp;N)...</translation>
    </message>
    <message>
        <source>&amp;Open ZIP...</source>
        <translation>ZIP を開く(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Delete ZIP...</source>
        <translation>ZIP を削除(&amp;D)...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>操作(&amp;A)</translation>
    </message>
    <message>
        <source>E&amp;xtract from ZIP...</source>
        <translation>ZIP から展開(&amp;X)...</translation>
    </message>
    <message>
        <source>A&amp;dd to ZIP...</source>
        <translation>ZIP に追加(&amp;D)...</translation>
    </message>
    <message>
        <source>Add &amp;Encrypted...</source>
        <translation>暗号化して追加(&amp;E)...</translation>
    </message>
    <message>
        <source>Delete &amp;from ZIP...</source>
        <translation>ZIP から削除(&amp;F)...</translation>
    </message>
    <message>
        <source>Open/&amp;View</source>
        <translation>開く/表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>テスト(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Install...</source>
        <translation>インストール(&amp;I)...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>Index...</source>
        <translation>目次...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>バージョン情報...</translation>
    </message>
    <message>
        <source>Create New ZIP...</source>
        <translation>新しい ZIP を作成...</translation>
    </message>
    <message>
        <source>Delete ZIP...</source>
        <translation>ZIP を削除...</translation>
    </message>
    <message>
        <source>Extract from ZIP...</source>
        <translation>ZIP から展開...</translation>
    </message>
    <message>
        <source>Add to ZIP...</source>
        <translation>ZIP に追加...</translation>
    </message>
    <message>
        <source>Add Encrypted...</source>
        <translation>暗号化して追加...</translation>
    </message>
    <message>
        <source>Delete from ZIP...</source>
        <translation>ZIP から削除...</translation>
    </message>
    <message>
        <source>Open/View</source>
        <translation>開く/表示</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>テスト</translation>
    </message>
    <message>
        <source>Install...</source>
        <translation>インストール...</translation>
    </message>
    <message>
        <source>File Name (Click on column header to sort)</source>
        <translation>ファイル名 (列見出しをクリックで並べ替え)</translation>
    </message>
    <message>
        <source>Compr Size</source>
        <translation>圧縮サイズ</translation>
    </message>
    <message>
        <source>Uncmpr Size</source>
        <translation>元のサイズ</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>日付/時刻</translation>
    </message>
    <message>
        <source>ERROR - file is not a valid self-extracting EXE. </source>
        <translation>エラー - 有効な自己解凍形式の EXE ファイルではありません。</translation>
    </message>
    <message>
        <source>ERROR - file is not a valid ZIP archive. </source>
        <translation>エラー - 有効な ZIP アーカイブではありません。</translation>
    </message>
    <message>
        <source>&amp;Recent</source>
        <translation>最近使ったファイル(&amp;R)</translation>
    </message>
    <message>
        <source>Unable to delete : %1</source>
        <translation>削除できません: %1</translation>
    </message>
    <message>
        <source>Unable to delete directory : %1</source>
        <translation>フォルダーを削除できません: %1</translation>
    </message>
    <message>
        <source>ERROR: file not found %1.</source>
        <translation>エラー: ファイルが見つかりません: %1。</translation>
    </message>
    <message>
        <source>ERROR - no files to open or view.</source>
        <translation>エラー - 開く/表示するファイルがありません。</translation>
    </message>
    <message>
        <source>ERROR - only one file at a time can be opened or viewed.</source>
        <translation>エラー - 一度に開く/表示できるファイルは 1 つだけです。</translation>
    </message>
    <message>
        <source>ERROR - unable to open or view file.</source>
        <translation>エラー - ファイルを開けない/表示できません。</translation>
    </message>
    <message>
        <source>ERROR - unable to extract or launch file.</source>
        <translation>エラー - ファイルを展開または起動できません。</translation>
    </message>
    <message>
        <source>This archive contains an INSTALL.EXE or SETUP.EXE program.<byte value="xd"/>Do you want to extract the archive into a temporary folder and<byte value="xd"/>run the installation?</source>
        <translation>このアーカイブには INSTALL.EXE または SETUP.EXE が含まれています。<byte value="xd"/>アーカイブを一時フォルダーに展開して<byte value="xd"/>インストールを実行しますか?</translation>
    </message>
    <message>
        <source>Unable to perform the installation</source>
        <translation>インストールを実行できません</translation>
    </message>
    <message>
        <source>Full help is not yet available. Do you want to view the Tarvil information file?</source>
        <translation>完全なヘルプはまだありません。Tarvil の情報ファイルを表示しますか?</translation>
    </message>
    <message>
        <source>Unable to find TARVIL.TXT.</source>
        <translation>TARVIL.TXT が見つかりません。</translation>
    </message>
    <message>
        <source>Clear the Tarvil temporary folder before closing?</source>
        <translation>閉じる前に Tarvil の一時フォルダーを空にしますか?</translation>
    </message>
    <message>
        <source>This file is %1.</source>
        <translation>このファイルは %1 です。</translation>
    </message>
    <message>
        <source>ERROR - %1.</source>
        <translation>エラー - %1。</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>CP857 (DOS, Turkish)</source>
        <translation>CP857 (DOS、トルコ語)</translation>
    </message>
    <message>
        <source>CP1254 (Windows, Turkish)</source>
        <translation>CP1254 (Windows、トルコ語)</translation>
    </message>
    <message>
        <source>CP737 (DOS, Greek)</source>
        <translation>CP737 (DOS、ギリシャ語)</translation>
    </message>
    <message>
        <source>CP1253 (Windows, Greek)</source>
        <translation>CP1253 (Windows、ギリシャ語)</translation>
    </message>
    <message>
        <source>KOI8-R (Unix, Russian)</source>
        <translation>KOI8-R (Unix、ロシア語)</translation>
    </message>
    <message>
        <source>KOI8-U (Unix, Ukrainian)</source>
        <translation>KOI8-U (Unix、ウクライナ語)</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1, Unix names as stored)</source>
        <translation>自動(&amp;A) (%1、Unix の名前は保存されたまま)</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: the password is wrong</source>
        <translation>暗号化された %1 個のファイルをスキップしました: パスワードが違います</translation>
    </message>
    <message>
        <source>%1 encrypted entries were not tested: no password was given</source>
        <translation>暗号化された %1 個のエントリはテストされませんでした: パスワードが入力されませんでした</translation>
    </message>
    <message>
        <source>%1 encrypted entries were not tested: the password is wrong</source>
        <translation>暗号化された %1 個のエントリはテストされませんでした: パスワードが違います</translation>
    </message>
    <message>
        <source>%1 of %2 entries are intact.</source>
        <translation>%2 個中 %1 個のエントリが正常です。</translation>
    </message>
</context>
<context>
    <name>tarvil::TMsgform</name>
    <message>
        <source>Progress Information</source>
        <translation>進行状況</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>File progress</source>
        <translation>ファイルの進行状況</translation>
    </message>
    <message>
        <source>File being manipulated</source>
        <translation>処理中のファイル</translation>
    </message>
    <message>
        <source>%1 of %2 files, %3 of %4</source>
        <translation>%2 個中 %1 個のファイル、%4 中 %3</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/秒</translation>
    </message>
    <message>
        <source>%1/s, %2:%3 left</source>
        <translation>%1/秒、残り %2:%3</translation>
    </message>
</context>
</TS>
