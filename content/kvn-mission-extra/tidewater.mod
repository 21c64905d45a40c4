Tidewater
kvn-mission-extra/tidewater
The ferry archive
