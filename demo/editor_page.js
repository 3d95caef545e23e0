// Plays the editor's page: sets the inputs, hands the object an HTML text that refers to local
// pictures, polls Status between timer ticks until it reads "ok", then reads the results.
// Arguments: the upload address, the HTML file to upload from.
var editor = new ActiveXObject("Corvane.Pelmora5");
echo("Version: " + editor.Version + ", Test(): " + editor.Test() + ", Status: [" + editor.Status + "]");

editor.Lang = "en";
editor.SendUrl = arg(0);
editor.Charset = "utf-8";
editor.LocalExt = "gif|jpg|jpeg|png|bmp";
editor.LocalSize = "10240";

var html = readText(arg(1));
echo("HTML before upload:");
echo(html);
editor.LocalUpload(html);

var polls = 0;
while (editor.Status != "ok") {
    if (++polls > 600) {
        echo("no answer after 60 s");
        quit(1);
    }
    wait(100);
}
echo("");
echo("HTML after upload:");
echo(editor.Body);
echo("OriginalFiles: " + editor.OriginalFiles);
echo("SavedFiles: " + editor.SavedFiles);
echo("Error: [" + editor.Error + "]");
quit(editor.Error == "" ? 0 : 1);
