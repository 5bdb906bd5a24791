<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Studio</name>
    <message>
        <source>Prepares a heartstage show: its name, colour, texts, pictures and song, checked as you go, with the stage in miniature and the show played on the spot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The show folder to prepare; a folder that is not there yet is a new show made from the sample show. Default: the folder Default beside the program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[FOLDER]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give one show folder at most.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None: the show draws nothing here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a picture the show can show.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 x %2 pixels, animated: %3 frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 x %2 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Lit button picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make from the normal picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Song</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The colour of the name and of the subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The colour as Config.ini writes it: 0x00BBGGRR as a decimal number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text &amp;colour:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;ubtitle delay:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Painting delay:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Flicker delay:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The subtitle rolls up in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The heart is painted in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The light goes round the heart in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The colour of the name and subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No song: the show is silent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, but the player finds no sound in it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plays for %1 and starts again (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import a background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures (*.gif *.png *.jpg *.jpeg *.webp *.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import a heart button picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures (*.png *.bmp *.gif *.jpg *.jpeg *.webp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make the lit picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import a song</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Songs (*.mp3 *.ogg *.flac *.wav *.opus)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting the song…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No temporary folder could be made to check the show in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The show is playing already.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The show program, heartstage, is not beside the studio (%1), so the show cannot be played. Put heartstage in that folder, or install the studio again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No temporary folder could be made for the show: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The show could not be started: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play the show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New show…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export for a USB stick…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Play the show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sc&amp;reen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This screen (%1 x %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new show, made from the sample show: it is written in %1 when you save it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>heartstage studio — %1[*]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a tab&apos;s name and its findings&apos; count</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The show cannot be written as it is:

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The show could not be saved in %1.

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved in %1. The previous version is in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The show in %1 has changes that are not saved. Save them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New show: name its folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is there already. Choose a name for a new folder, or open that show.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a show folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export for a USB stick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the USB stick or a folder on it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is there already. Remove it or rename it first, or choose another place.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The show could not be exported.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exported to %1: open READ-ME.txt there to see how to play it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playing… Press Esc in the show to come back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 is wider than the screen: the show breaks it into %2 rows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Heart button picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sh&amp;ow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kept the animated GIF as it is: %1 x %2, %3 frames.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture could not be converted into a GIF.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converted a %1 x %2 %3 into a %4 x %5 GIF.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture could not be converted into a heart button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converted a %1 x %2 %3 into a heart button, scaled down to %4 x %5.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converted a %1 x %2 %3 into a heart button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lit heart button could not be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Made the lit heart button: the heart brighter, with a glow round it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is not a picture the studio can read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This %1 picture could not be decoded: it is damaged or too large.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is not a song the studio can read (MP3, OGG, FLAC, WAV or Opus).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kept the MP3 as it is; it plays for %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The song could not be converted into an MP3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The song&apos;s conversion was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converted the song into an MP3 of %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converted the song into an MP3 of %1, resampled from %2 Hz to 44100 Hz.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The show could not be saved in %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This drive cannot swap two folders in one step, so the show&apos;s files were replaced one by one; the previous version is kept whole in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name holds %1, which GBK cannot hold (Config.ini): the show cannot show it. Take it out or choose another character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name is too long for the show to read whole (Config.ini): keep it under %1 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name holds a line break, which Config.ini cannot keep: write it on one line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle.txt line %1 holds %2, which GBK cannot hold: the show cannot show it. Take it out or choose another character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The message of heart button %1 (MsgBox.txt line %1) holds %2, which GBK cannot hold: the show cannot show it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The message of heart button %1 (MsgBox.txt line %1) holds &quot;|&quot;: the show would cut the message there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The title of heart button %1 (MsgBox.txt line %1) holds &quot;|&quot;: the show would cut the title there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The message of heart button %1 (MsgBox.txt line %1) holds a line break: the show would give the rest to the next button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MsgBox.txt line %1 holds %2, which GBK cannot hold.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
