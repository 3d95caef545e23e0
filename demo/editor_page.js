// Plays the editor's page: creates the object, sets its inputs and reads its answers.
var editor = new ActiveXObject("Corvane.Pelmora5");
editor.Lang = "en";
editor.Charset = "utf-8";
editor.LocalSize = "10240";
editor.LocalExt = "gif|jpg|jpeg|png|bmp";
editor.SendUrl = env("PELMORA_SEND_URL") || "http://127.0.0.1/upload?id=1";
echo("Version: " + editor.Version);
echo("Test(): " + editor.Test());
echo("Status: [" + editor.Status + "]");
echo("Error: [" + editor.Error + "]");
quit(0);
