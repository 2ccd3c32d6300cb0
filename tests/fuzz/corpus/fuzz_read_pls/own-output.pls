[playlist]
numberofentries=2
File1=\Storage Card\Music\Song.mp3
Title1=Song
File2=\My Documents\Talk.wma
Title2=Talk
